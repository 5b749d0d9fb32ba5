#pragma once
// The tool service: running SQL, standard messages, sysfile.ini, the date and
// number helpers and mnemonic codes. One instance serves the screens; entity
// objects make their own on the same connection. The widget side of the
// service (tabs, grids, trees) lives in src/ui/frame.
#include "core/db/DataSet.h"

#include <QDate>
#include <QDateTime>
#include <QSqlQuery>
#include <QString>
#include <QVariantList>

class Tdm;

class TWEXTOOL {
public:
    explicit TWEXTOOL(Tdm& dm);
    TWEXTOOL(); // on Tdm::current()

    Tdm& dm() const { return dm_; }

    // --- SQL -------------------------------------------------------------
    // Runs a query into the dataset and returns its record count. Values
    // from outside the program go in `params` ('?' placeholders). A failing
    // query raises "错误:" + driver message + " " + statement.
    int OpenSql(cs::DataSet& dataset, const QString& sql, const QVariantList& params = {});
    // The same on a query object (qtemp, qtemp1): the query is left before
    // its first row, ready for next().
    int OpenSql(QSqlQuery& query, const QString& sql, const QVariantList& params = {});
    // Blank text runs nothing and returns false. Otherwise runs the statement
    // and returns true; a failure is kept in lastError and raised as
    // "错误:" + message + " " + statement.
    bool ExecSql(const QString& sql, const QVariantList& params = {});
    QString lastError;

    // --- messages --------------------------------------------------------
    static void ShowInfo(const QString& text, const QString& caption = QStringLiteral("提示"));
    // askFlag 1 asks Yes/No and returns true for Yes; any other flag shows
    // nothing and returns false.
    static bool Confirm(const QString& text, int askFlag);
    // False: tells "无此权限" and abandons the command (throws cs::Abort).
    static void RequireRight(bool allowed);
    static void ShowWait(const QString& text);
    static void CloseWait();

    // --- configuration and environment -----------------------------------
    static QString ReadIni(const QString& section, const QString& key, const QString& iniPath);
    static void WriteIni(const QString& section, const QString& key, const QString& iniPath, const QString& value);
    // The data directory (it holds sysfile.ini), with a trailing '/'.
    static QString ProgramDir();
    // Today by the database server's clock on PostgreSQL, the local date on SQLite.
    QDate ServerDate();

    // --- dates -----------------------------------------------------------
    // 'yyyy-mm-dd' in single quotes, or null for no date.
    static QString DateToSqlLiteral(const QDate& d);
    // The short date text shown to users, for example 2024-1-5.
    static QString ShortDateText(const QDate& d);
    static bool IsNullDate(const QDate& d);
    static QDate NullDate();
    static QDate FirstDayOfMonth(int year, int month);
    static QDate FirstDayOfDateMonth(const QDate& d);
    static int YearOf(const QDate& d) { return d.year(); }
    static int MonthOf(const QDate& d) { return d.month(); }
    static int CurrentYear();
    static int CurrentMonth();
    static QString DateToDigits(const QDate& d);

    // --- numbers and texts -----------------------------------------------
    // Rounds as the mask formats (decimals = digits after '.'), half away from zero.
    static double RoundByFormat(const QString& mask, double value);
    static QString PadZeros(const QString& text, int width);
    static QString PadZeros(long long value, int width) { return PadZeros(QString::number(value), width); }
    static QString BoolToBit(bool b) { return b ? QStringLiteral("1") : QStringLiteral("0"); }
    static double AddPercent(double value, double rate);
    // "当前数据：【n/count】" for a non-empty dataset; an empty one leaves text as is.
    static void RecordPositionText(const cs::DataSet& dataset, QString& text);

    // Sorts the dataset by the field: descending on the first call of an
    // instance, then alternating.
    void ToggleSort(cs::DataSet& dataset, const QString& field);

    // Mnemonic code: the first letter of each character's pinyin.
    QString PinyinInitials(const QString& text);

private:
    Tdm& dm_;
    unsigned char sortToggle_ = 0;
};
