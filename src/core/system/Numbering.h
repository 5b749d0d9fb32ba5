#pragma once
// Document numbers: prefix + issue date (YYYYMMDD) + a daily serial of
// `width` digits, from the counter rows of xt_js.
#include <QDate>
#include <QString>

class Tdm;

// Issues the next number of counter `key` (compared without regard to case)
// and advances the counter. The read and the advance happen under the writer
// lock, so two clients never receive the same number. The serial restarts at
// 1 on a new day; a counter that has issued 10^width − 1 numbers today raises
// an error. A key with no counter row gives date + serial 1 with no prefix
// and writes nothing.
QString NextDocumentNumber(int width, const QString& key);
QString NextDocumentNumber(Tdm& dm, int width, const QString& key);
// The same for a document of an earlier day (history entered afterwards, as
// the demo company's): the number carries `issueDay`. Issue such numbers in
// date order: the counter keeps only its last number.
QString NextDocumentNumber(Tdm& dm, int width, const QString& key, const QDate& issueDay);
