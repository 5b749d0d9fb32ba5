#pragma once
// The operator list a handler field's "..." opens: every operator's number
// and name; OK (or a double click) takes the name.
#include <QString>

class QWidget;

// The name of the operator chosen, or an empty text when the list is closed
// without a choice. `title` is the dialog's caption ("人员供选", "经手人").
QString PickOperatorName(const QString& title, QWidget* parent = nullptr);
