#pragma once
// Per-operator column settings of the screens' grids (JC_FIELDSMC): caption,
// width, visibility and the input-method mark of every column. Operators are
// named, not keyed: renaming one leaves his rows under the old name.
#include <QString>
#include <QVector>

class Tdm;

namespace cs {

// The operator whose settings are copied to others as their defaults.
inline const QString kTemplateOperator = QStringLiteral("管理员");

struct ColumnSetting {
    int autoid = 0;
    QString field;   // BEN
    QString caption; // BCH
    int width = 0;   // cd
    int gd = 0;
    int position = 0;    // xh, from 0
    bool visible = true; // chk
    bool ime = false;    // imechk
};

// The rows of an operator for a screen, by position.
QVector<ColumnSetting> ReadColumnSettings(Tdm& dm, const QString& operatorName, const QString& screen);
// Replaces the operator's rows for the screen (what a screen writes when it closes).
void WriteColumnSettings(Tdm& dm, const QString& operatorName, const QString& screen, const QVector<ColumnSetting>& columns);
// Writes edited rows back by their autoid, all in one transaction ("设置字段" → "保存").
void UpdateColumnSettings(Tdm& dm, const QVector<ColumnSetting>& rows);
// "重置字段": removes every row of the operator.
void ResetColumnSettings(Tdm& dm, const QString& operatorName);
// Copies the template operator's rows of the screen to an operator who has
// none (never to code "00"); the copies have no input-method mark. Returns
// the number of rows copied.
int CopyTemplateColumns(Tdm& dm, const QString& operatorName, const QString& operatorCode, const QString& screen);
// "从新获取字段": the operator's rows of the screen are replaced by a fresh
// template copy; nothing happens for code "00".
void RefetchTemplateColumns(Tdm& dm, const QString& operatorName, const QString& operatorCode, const QString& screen);

struct ScreenName {
    QString name;  // BDBH, the screen name used as fname
    QString title; // BDMC
};
// The configurable screens (SYS_BDINFO), in display order.
QVector<ScreenName> ConfigurableScreens(Tdm& dm);

} // namespace cs
