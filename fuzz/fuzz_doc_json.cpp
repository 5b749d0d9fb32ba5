// `cangshu-cli doc`: a JSON document run through the command itself, on a
// scratch SQLite demo company, with the action picked by the input's hash.
// Input that breaks the format ends with the command's usage status, rule
// refusals with its failure status; the command must never crash or throw.
#include "FuzzTarget.h"

#include "cli/CliCommand.h"
#include "core/db/Schema.h"
#include "core/db/Tdm.h"
#include "core/demo/DemoCompany.h"

#include <QCryptographicHash>
#include <QDate>

#include <fcntl.h>
#include <iterator>
#include <stdexcept>
#include <unistd.h>

namespace {

// Set by seeds to "sqlite:" followed by the demo file's path; run passes it after --db, so it is
// empty until the seeds have been made.
QString g_url;

QList<QByteArray> seeds()
{
    cs::ConnectionConfig config;
    config.file = fuzz::ScratchDir() + QStringLiteral("demo.db");
    {
        // dm goes out of scope at the closing brace, before the command opens the same file by
        // URL.
        auto dm = cs::OpenCompany(config, QStringLiteral("fuzz_demo"));
        cs::CreateDemoCompany(*dm);
    }
    g_url = QStringLiteral("sqlite:") + config.file;
    // The command prints its result and refusals; the loop reports on its own copy of standard error.
    const int null = ::open("/dev/null", O_WRONLY);
    ::dup2(null, 1);
    ::dup2(null, 2);
    ::close(null);

    // Every "@" in the documents becomes today's date in ISO form, such as 2024-01-05.
    const QByteArray today = QDate::currentDate().toString(Qt::ISODate).toUtf8();
    QList<QByteArray> docs = {
        R"({"type": 21, "number": "auto", "date": "@", "party": "K001", "warehouse": "01", "paid": 100, "discountAmount": 0,)"
        R"( "account": "现金", "remark": "送货", "lines": [{"item": "010101", "quantity": 10, "price": 2.26, "taxRate": 13,)"
        R"( "float": -5, "batch": "B1"}, {"item": "010102", "quantity": 1, "price": 5, "warehouse": "02"}]})",
        R"({"type": 11, "date": "@", "party": "G001", "warehouse": "01", "lines": [{"item": "010101", "quantity": 3, "price": 2}]})",
        R"({"type": 24, "id": 3, "lines": [{"item": "010101", "quantity": 1, "deliveryLine": 5}]})",
        R"({"type": "KP-X", "number": "auto", "date": "@", "party": "K001", "remark": "发票",)"
        R"( "lines": [{"item": "010101", "quantity": 6, "price": 20, "taxRate": 13}]})",
        R"({"type": 31, "number": "auto", "date": "@", "party": "K001", "receiptType": "开票收款",)"
        R"( "lines": [{"account": "工商银行", "amount": 300}, {"account": "现金", "amount": 200}]})",
        R"({"type": 33, "date": "@", "from": "现金", "to": "工商银行", "amount": 3000})",
        R"({"type": 1, "number": "auto", "date": "@", "dueDate": "@", "party": "K001", "currency": "RMB",)"
        R"( "lines": [{"item": "010101", "quantity": 10, "price": 22.6, "taxRate": 13}]})",
        R"({"type": 2, "id": 1})",
    };
    for (QByteArray& d : docs)
        d.replace("@", today);
    return docs;
}

bool run(const QByteArray& input)
{
    // save appears three times and post twice, so a uniform hash byte picks save about 1 in 3 and
    // post 2 in 9. For example, a first MD5 byte of 200 gives 200 % 9 = 2, which is save. The same
    // input always gets the same action, so a saved input replays the same way.
    static const char* const actions[] = {"save", "save", "save", "post", "post", "unpost", "delete", "approve", "unapprove"};
    const QByteArray hash = QCryptographicHash::hash(input, QCryptographicHash::Md5);
    const char* action = actions[uchar(hash[0]) % std::size(actions)];
    const QStringList args{QString::fromLatin1(action), fuzz::ScratchFile(QStringLiteral("doc.json"), input), QStringLiteral("--db"),
                           g_url};
    // Any status other than kOk returns false: a pass that was not read, with no exception raised.
    for (const cli::Command& c : cli::Commands())
        if (qstrcmp(c.name, "doc") == 0)
            return c.run(args) == cli::kOk;
    // A std::logic_error, not cs::Error, so without the command the very first seed fails the run.
    throw std::logic_error("cangshu-cli has no doc command");
}

} // namespace

int main(int argc, char** argv)
{
    // Inputs are cut to 16 << 10 = 16384 bytes.
    return fuzz::Main(argc, argv,
                      {"doc_json",
                       seeds,
                       run,
                       {"\"type\": ", "\"id\": ", "\"number\": ", "\"auto\"", "\"date\": ", "\"party\": ", "\"warehouse\": ", "\"lines\": [",
                        "\"item\": ", "\"quantity\": ", "\"price\": ", "\"amount\": ", "\"orderLine\": ", "\"deliveryLine\": ",
                        "\"source\": ", "\"sourceLine\": ", "\"account\": ", "\"advance\": true", "null", "true", "[]", "{}",
                        "\"KP-C\"", "\"\\u0000\"", "1e400", "-0", "9007199254740993", "\"2024-02-30\"", "\"0501\""},
                       16 << 10});
}
