#pragma once
// The data module: the process's one connection `adoc` and the scratch
// queries `qtemp` and `qtemp1` on it.
#include "core/db/ConnectionConfig.h"

#include <QHash>
#include <QPair>
#include <QSet>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <memory>
#include <typeindex>
#include <unordered_map>

namespace cs {
struct DeclaredColumns;
}

class Tdm {
public:
    // Opens the connection. Throws cs::Error with a Chinese message naming the
    // database and the driver's cause when it cannot be opened or used.
    // `connectionName` lets tests hold several connections in one process.
    explicit Tdm(const cs::ConnectionConfig& config, const QString& connectionName = QStringLiteral("adoc"));
    ~Tdm();
    Tdm(const Tdm&) = delete;
    Tdm& operator=(const Tdm&) = delete;

    QSqlDatabase adoc;
    QSqlQuery qtemp;
    QSqlQuery qtemp1;

    cs::Backend backend() const { return config_.backend; }
    const cs::ConnectionConfig& config() const { return config_; }

    // Closes the connection for good (after a restore the process must end).
    void disconnect();

    // First letters of RS_HZZD, read once on first use by PinyinInitials.
    QHash<QChar, QChar> pinyinInitials;
    bool pinyinLoaded = false;

    // Table name (lower case) → column name (lower case) → name as created;
    // filled on first use by db/SchemaCatalog.
    QHash<QString, QHash<QString, QString>> catalog;
    // Prepared statements of cs::Exec/cs::Scalar, by statement text: a
    // statement run again skips the server's parse and plan.
    QHash<QString, QSqlQuery> statements;

    // Names asked for and not found since the last read (until ForgetCatalog).
    QSet<QString> catalogMisses;

    // What each table's columns were declared to hold (text lengths, numeric
    // precision), per table description; filled on first use by
    // entities/ValueLimits.
    QHash<const void*, std::shared_ptr<const cs::DeclaredColumns>> declaredColumns;

    // What the layers above keep per connection, by their type (the company
    // options of system/tdblink): made by their owner on first use, dropped
    // with the connection, unknown to this layer.
    std::unordered_map<std::type_index, std::shared_ptr<void>> attached;

    // Nesting depth of the writer transaction (see cs::TransactionGuard).
    int transactionDepth = 0;
    // What the open writer transaction has moved the stock by so far, per
    // (warehouse, item); cleared when the outermost transaction begins.
    QHash<QPair<int, int>, double> stockMoved;

    // The process-wide data module; set by whoever created it.
    static Tdm& current();
    static bool hasCurrent();
    static void setCurrent(Tdm* dm);

private:
    cs::ConnectionConfig config_;
    QString name_;
};
