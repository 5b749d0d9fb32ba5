#pragma once
// Typed reading of one JSON object of a document given on the command line.
// Each reader checks the JSON type and the range the document format gives
// the field, and refuses with a text naming the field and where it is
// ("第 2 行的 quantity 应为数"), so nothing reaches the core by accident:
// no text read as 0, no fraction cut to a whole number, no 2024-02-30.
// Refusals are InputError (exit status 2).
#include <QDate>
#include <QJsonArray>
#include <QJsonObject>
#include <QString>
#include <QStringList>
#include <optional>

namespace cli {

// Input that does not follow the document format; the text is shown as is.
struct InputError {
    QString text;
};

[[noreturn]] void RaiseInputError(const QString& text);

class JsonFields {
public:
    JsonFields() = default;
    // `where` names the object in messages: "" for the document, "第 2 行" for a line.
    JsonFields(QJsonObject object, QString where = {});

    bool has(const char* key) const { return object_.contains(QLatin1String(key)); }
    QJsonValue raw(const char* key) const { return value(key); }
    const QJsonObject& object() const { return object_; }
    // "第 2 行的 quantity", or "quantity" for the document.
    QString name(const char* key) const;
    [[noreturn]] void refuse(const char* key, const QString& expected) const;

    // Refuses any key not in `known` (a misspelt key would silently be ignored).
    void allowOnly(const QStringList& known) const;

    // A JSON number (never a string), finite; missing: nullopt.
    std::optional<double> number(const char* key) const;
    double number(const char* key, double fallback) const;
    // Greater than 0; required.
    double positive(const char* key) const;
    // Greater than 0; missing: fallback.
    double positive(const char* key, double fallback) const;
    // 0 or more; missing: fallback.
    double nonNegative(const char* key, double fallback) const;
    // A key (ID): a whole JSON number from 1 up; missing: 0.
    int idOf(const char* key) const;
    // A whole JSON number (no fraction); required.
    int whole(const char* key) const;
    // 0 or more and below `limit` (what the column holds); missing: fallback.
    double nonNegative(const char* key, double fallback, double limit) const;
    // A JSON string; missing: "".
    QString text(const char* key) const;
    // A JSON string of at most `maxLength` characters (0: any length); missing: "".
    QString text(const char* key, int maxLength) const;
    // JSON true or false; missing: false.
    bool flag(const char* key) const;
    // A code: a non-empty string, or a whole number written as its digits.
    QString code(const char* key) const;
    // A strict ISO date YYYY-MM-DD that exists; required.
    QDate date(const char* key) const;
    // An array of objects, each read with the name "第 N 行"; missing: empty.
    QList<JsonFields> objects(const char* key, const QString& itemName) const;

private:
    QJsonValue value(const char* key) const { return object_.value(QLatin1String(key)); }
    QString describe(const QJsonValue& v) const;

    QJsonObject object_;
    QString where_;
};

// The document: the whole input must be one JSON object.
JsonFields ParseDocument(const QByteArray& input);

} // namespace cli
