#pragma once
// The days tests date their documents and ledger rows on.
#include <QDate>

// A day of 2024.
inline QDate day(int month, int d) { return QDate(2024, month, d); }
