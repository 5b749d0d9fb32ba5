// Save-and-post against saving and then posting in one transaction: two
// companies live the same random history (new and stored documents of every
// kind, lines without a warehouse, price or quantity, returns against
// deliveries, the negative-stock and zero-price options switched on and off,
// unposting and deleting), one saving and posting in one command, the other
// saving and then posting. Every step must be refused by both, or done by
// both, and both companies must then store the same. The messages are the
// same too, except where a line lacks a quantity or a warehouse: save-and-post
// checks each line as posted, in grid order, and names the first such line's
// fault, which saving alone does not see.
#include "test_posting_fixture.h"

#include "core/db/TransactionGuard.h"
#include "core/base/Errors.h"
#include "core/system/tdblink.h"
#include "support/MasterData.h"
#include "support/CompanyCheck.h"

#include <QSqlQuery>
#include <QSqlRecord>
#include <random>

using namespace cs::test;

namespace {

// What a history leaves behind, in an order both companies share: keys that
// come from the database's own counters (line keys) are left out, and lines
// are listed in their posting sequence.
QStringList storedResults(Tdm& dm)
{
    static const char* const queries[] = {
        "select ID, djbh, DJLX, sh, ckid, jsje, zhje, dqsl from dbjl order by ID",
        "select h.djbh, s.sub_wpid, s.sub_ckid, s.sub_sh, s.sub_fg, s.sub_wpsl, s.sub_wpdj, s.sub_wpje, s.sub_cbj, s.sub_thsl,"
        " s.sub_djbh from dbjlsub s join dbjl h on h.ID = s.sub_id order by s.sub_blxh",
        "select DJLX, DJID, DWID, ZJJE, JSJE, DJBH from zw_zwjl order by DJLX, DJID",
        "select djlx, fid, wpid, fhsl, fhje, thsl, thje from cw_jcjl order by fid, djlx, wpid, fhsl, thsl",
        "select djlx, fid, WPID, cgrksl, cgrkje, cgthsl, cgthje from cw_jcjl1 order by fid, djlx, WPID, cgrksl, cgthsl",
        "select khlb, dwid, wpid, wpdj, wpbhsdj, zkl, djid from jc_khwpzl order by djid, wpid, wpdj, khlb",
        "select wpid, ckid, cast(sl as text), cast(je as text) from kc_wpck order by wpid, ckid",
    };
    QStringList out;
    for (const char* sql : queries) {
        QSqlQuery q(dm.adoc);
        cs::Exec(q, QString::fromLatin1(sql));
        while (q.next()) {
            QStringList row;
            for (int i = 0; i < q.record().count(); ++i)
                row << q.value(i).toString();
            out << row.join(QLatin1Char('|'));
        }
        out << QStringLiteral("--");
    }
    return out;
}

// The fault save-and-post names first when the lines break a rule of posting
// that saving does not check: the first line without a quantity or (neither
// its own nor the header's) warehouse; "" when none does.
QString firstPostingFault(const cs::DocumentHeader& h, const QVector<cs::DocumentLine>& lines)
{
    for (const cs::DocumentLine& l : lines) {
        if (l.quantity == 0)
            return ErrorText(QStringLiteral("数量不能为零"));
        if (l.warehouseId < 1 && h.warehouseId == 0)
            return ErrorText(QStringLiteral("仓库代号不能为空"));
    }
    return {};
}

} // namespace

class SaveAndPostPathsTest : public PostingTest {
protected:
    void SetUp() override
    {
        PostingTest::SetUp();
        if (IsSkipped())
            return;
        twinConfig_ = NewCompanyDatabase(backend());
        twin_ = std::make_unique<Tdm>(twinConfig_, QStringLiteral("twin"));
        // The same master data in the same order: the same keys.
        for (const auto& [name, kind] : {std::pair{"供应商甲", "G"}, std::pair{"客户乙", "K"}}) {
            cs::PartyCard card;
            card.name = QString::fromUtf8(name);
            card.kind = QString::fromLatin1(kind);
            card.parentCode = QStringLiteral("00000");
            cs::SavePartyCard(*twin_, card, {});
        }
        cs::test::NewWarehouse(*twin_, QStringLiteral("01"), QStringLiteral("总仓"));
        cs::test::NewWarehouse(*twin_, QStringLiteral("02"), QStringLiteral("门市"));
        bothItem(QStringLiteral("螺丝"), QStringLiteral("A01"), false);
    }
    void TearDown() override
    {
        if (twin_) {
            twin_.reset();
            DropCompanyDatabase(twinConfig_);
        }
        PostingTest::TearDown();
    }

    // An item in both companies (in the first one too unless it is there already).
    int bothItem(const QString& name, const QString& number, bool inFirst = true)
    {
        cs::ItemCard card;
        card.name = name;
        card.number = number;
        const int twinId = cs::SaveItem(*twin_, card);
        if (inFirst) {
            EXPECT_EQ(NewItem(dm(), name, number), twinId);
        }
        return twinId;
    }
    void bothOption(int id, bool on)
    {
        SetOption(dm(), id, on);
        cs::Exec(*twin_, QStringLiteral("update sys_xtcs set value1 = ? where ID = ?"), {on ? 1 : 0, id});
        tdblink::of(*twin_).LoadParameters();
    }
    // The command in both companies, each refusal's text ("" for none).
    std::pair<QString, QString> both(const std::function<void(Tdm&)>& first, const std::function<void(Tdm&)>& twin)
    {
        return {ErrorOf([&] { first(dm()); }), ErrorOf([&] { twin(*twin_); })};
    }
    std::pair<QString, QString> both(const std::function<void(Tdm&)>& command) { return both(command, command); }

    cs::ConnectionConfig twinConfig_;
    std::unique_ptr<Tdm> twin_;
};

TEST_P(SaveAndPostPathsTest, RandomHistoriesRefuseAndStoreTheSameEitherWay)
{
    const int items[]
        = {item_, bothItem(QStringLiteral("螺母"), QStringLiteral("B01")), bothItem(QStringLiteral("垫片"), QStringLiteral("C01"))};
    std::mt19937 random(20241213);
    const auto pick = [&](int n) { return int(random() % unsigned(n)); };
    const auto someDay = [&] { return QDate(2024, 3, 1).addDays(pick(3)); };
    const auto someStore = [&] {
        const int stores[] = {store_, shop_, 0};
        return stores[pick(10) == 0 ? 2 : pick(2)];
    };
    // Posted delivery lines by document number and row, to return against:
    // their keys differ between the companies.
    std::vector<std::pair<QString, int>> deliveryLines;
    const auto lineKey = [](Tdm& dm, const QString& number, int row) {
        return cs::Scalar(dm,
                          QStringLiteral("select s.autoid from dbjlsub s join dbjl h on h.ID = s.sub_id"
                                         " where h.djbh = ? order by s.autoid limit 1 offset ?"),
                          {number, row})
            .toInt();
    };
    const auto someLines = [&](int type, int headerStore) {
        QVector<cs::DocumentLine> lines;
        for (int n = 1 + pick(3); n > 0; --n) {
            const int roll = pick(20);
            cs::DocumentLine l = line(items[pick(3)], roll == 0 ? 0 : 1 + pick(12), roll == 1 ? 0 : (100 + pick(900)) / 100.0,
                                      pick(4) == 0 ? someStore() : 0);
            if (headerStore == 0 && pick(2) == 0)
                l.warehouseId = store_;
            lines << l;
        }
        return lines;
    };
    // Returns name their delivery line per company.
    struct Return {
        QString number;
        int row = -1;
    };
    const auto linked = [&](Tdm& dm, QVector<cs::DocumentLine> lines, const Return& r) {
        if (r.row >= 0) {
            lines[0].linkedLineId = lineKey(dm, r.number, r.row);
            lines[0].orderId = cs::Scalar(dm, QStringLiteral("select ID from dbjl where djbh = ?"), {r.number}).toInt();
            lines[0].itemId
                = cs::Scalar(dm, QStringLiteral("select sub_wpid from dbjlsub where autoid = ?"), {lines[0].linkedLineId}).toInt();
        }
        return lines;
    };
    const auto saveThenPost = [](Tdm& dm, const cs::DocumentHeader& h, const QVector<cs::DocumentLine>& lines) {
        cs::TransactionGuard guard(dm);
        cs::PostDocumentCommand(dm, cs::SaveDocument(dm, h, lines));
        guard.commit();
    };

    std::vector<QString> documents; // numbers, saved or posted
    int refused = 0, posted = 0;
    for (int step = 0; step < 160; ++step) {
        const int choice = documents.empty() ? 0 : pick(20);
        QString what;
        std::pair<QString, QString> outcome;
        QString postingFault;
        if (choice <= 11) {
            const int types[] = {11, 12, 13, 21, 22, 23, 61, 62, 21, 11};
            const int type = types[pick(10)];
            const int store = someStore();
            cs::DocumentHeader h = header(type, someDay(), store);
            const QVector<cs::DocumentLine> lines = someLines(type, store);
            Return r;
            if (type == 22 && !deliveryLines.empty() && pick(2) == 0) {
                const auto& d = deliveryLines[size_t(pick(int(deliveryLines.size())))];
                r = {d.first, d.second};
            }
            what = QStringLiteral("save and post a new %1").arg(type);
            outcome = both([&](Tdm& dm) { saveThenPost(dm, h, linked(dm, lines, r)); },
                           [&](Tdm& dm) { cs::SaveAndPostDocument(dm, h, linked(dm, lines, r)); });
            postingFault = firstPostingFault(h, lines);
            if (outcome.first.isEmpty()) {
                documents.push_back(h.number);
                if (type == 21)
                    for (int row = 0; row < lines.size(); ++row)
                        deliveryLines.emplace_back(h.number, row);
            }
        } else if (choice <= 13) {
            const int type = pick(2) ? 21 : 11;
            const int store = someStore();
            const cs::DocumentHeader h = header(type, someDay(), store);
            const QVector<cs::DocumentLine> lines = someLines(type, store);
            what = QStringLiteral("save a new %1").arg(type);
            outcome = both([&](Tdm& dm) { cs::SaveDocument(dm, h, lines); });
            if (outcome.first.isEmpty())
                documents.push_back(h.number);
        } else if (choice <= 16) {
            // A stored document: saved again with new lines and posted, or unposted.
            const QString number = documents[size_t(pick(int(documents.size())))];
            const auto stored = [&](Tdm& dm) {
                return cs::LoadDocument(dm, cs::Scalar(dm, QStringLiteral("select ID from dbjl where djbh = ?"), {number}).toInt());
            };
            const cs::StoredDocument first = stored(dm());
            if (first.header.posted) {
                what = QStringLiteral("unpost %1").arg(number);
                outcome = both([&](Tdm& dm) { cs::UnpostDocumentCommand(dm, stored(dm).header.id); });
            } else {
                const QVector<cs::DocumentLine> lines = pick(2) ? someLines(first.header.type, first.header.warehouseId) : first.lines;
                what = QStringLiteral("save and post stored %1").arg(number);
                outcome = both([&](Tdm& dm) { saveThenPost(dm, stored(dm).header, lines); },
                               [&](Tdm& dm) { cs::SaveAndPostDocument(dm, stored(dm).header, lines); });
                postingFault = firstPostingFault(first.header, lines);
            }
        } else if (choice == 17) {
            const size_t at = size_t(pick(int(documents.size())));
            const QString number = documents[at];
            what = QStringLiteral("delete %1").arg(number);
            outcome = both([&](Tdm& dm) {
                cs::DeleteDocument(dm, cs::Scalar(dm, QStringLiteral("select ID from dbjl where djbh = ?"), {number}).toInt());
            });
            if (outcome.first.isEmpty()) {
                documents.erase(documents.begin() + long(at));
                std::erase_if(deliveryLines, [&](const auto& d) { return d.first == number; });
            }
        } else {
            const int option = pick(2) ? 5 : 6;
            const bool on = pick(2) == 0;
            what = QStringLiteral("option %1 %2").arg(option).arg(on ? QStringLiteral("on") : QStringLiteral("off"));
            bothOption(option, on);
        }
        const std::string trace = QStringLiteral("step %1: %2").arg(step).arg(what).toStdString();
        if (outcome.first != outcome.second && !outcome.first.isEmpty() && !postingFault.isEmpty()) {
            ASSERT_EQ(outcome.second, postingFault) << trace << ": saved, then posted: " << outcome.first.toStdString();
        } else {
            ASSERT_EQ(outcome.first, outcome.second) << trace;
        }
        if (!outcome.first.isEmpty()) {
            ASSERT_TRUE(outcome.first.startsWith(QStringLiteral("错误:"))) << trace << ": " << outcome.first.toStdString();
            ++refused;
        } else if (what.startsWith(QStringLiteral("save and post"))) {
            ++posted;
        }
        ASSERT_EQ(storedResults(dm()), storedResults(*twin_)) << trace;
    }
    EXPECT_GT(refused, 20) << "the history met enough refusals to compare";
    EXPECT_GT(posted, 20) << "and posted enough";
    ExpectCompanyChecksClean(dm());
    ExpectCompanyChecksClean(*twin_);
}

CS_ON_EVERY_BACKEND(SaveAndPostPathsTest);
