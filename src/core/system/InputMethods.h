#pragma once
// The input method the operator chose for Chinese entry (sysfile.ini,
// section system, key ime), and the names a desktop session offers. There is
// no portable way to list installed input methods, so the offer is what the
// session's environment names.
#include <QString>
#include <QStringList>

namespace cs {

// The chosen input method's name: read from sysfile.ini on first use, then
// whatever SetCurrentInputMethod last set.
QString CurrentInputMethod();
void SetCurrentInputMethod(const QString& name);

// QT_IM_MODULE, GTK_IM_MODULE and the @im= part of XMODIFIERS, then
// `current`; blanks and repeats left out, in that order.
QStringList OfferedInputMethods(const QString& current);

} // namespace cs
