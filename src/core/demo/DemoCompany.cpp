/*
 * Fills a new company database with a demo company inside one transaction: warehouses, value
 * lists, in/out types, options, parties, items, operators, then demo history and settlements.
 * CreateDemoCompany first refuses a database that has parties, items, warehouses or operators
 * besides the administrator, lacks administrator 00, or whose administrator has a password.
 * Builder::run calls its steps in a fixed order because later steps use what earlier ones stored.
 * The random generator starts from a fixed seed, so contacts, phones, prices and safety stocks
 * repeat from run to run.
 */
#include "core/demo/DemoCompany.h"

#include "core/db/Sql.h"
#include "core/db/Tdm.h"
#include "core/db/TransactionGuard.h"
#include "core/demo/DemoData.h"
#include "core/demo/DemoHistory.h"
#include "core/entities/TJC_DWINFO.h"
#include "core/entities/TJC_WPINFO.h"
#include "core/entities/Tkh_yhyinfo.h"
#include "core/base/Errors.h"
#include "core/frame/TWEXTOOL.h"
#include "core/inventory/InOutTypes.h"
#include "core/inventory/Items.h"
#include "core/inventory/Warehouses.h"
#include "core/parties/Parties.h"
#include "core/system/Operators.h"
#include "core/system/Parameters.h"
#include "core/system/tdblink.h"

#include <QRandomGenerator>
#include <QStringList>
#include <iterator>
#include <utility>
#include "core/entities/ValueLists.h"
#include "core/entities/RightCatalogue.h"

namespace cs {
namespace {

// Any fixed value will do: it only has to be the same on every run.
constexpr quint32 kSeed = 20240301;
// Parent code given to top-level party categories and item families.
const QString kTop = QStringLiteral("00000");
// Operator number of the administrator; the count query in existingData uses the same '00' as a
// literal.
const QString kAdminCode = QStringLiteral("00");

QString u(const char* text) { return QString::fromUtf8(text); }

int count(Tdm& dm, const QString& sql) { return Scalar(dm, sql).toInt(); }

int administratorId(Tdm& dm) { return Scalar(dm, QStringLiteral("select autoid from kh_yhyinfo where kh_no = ?"), {kAdminCode}).toInt(); }

// Names what makes the company a real one; empty for a new company.
QStringList existingData(Tdm& dm)
{
    // Each non-empty table adds one entry with its count, for example "物品 3 个". The caller joins
    // the entries into its error message.
    QStringList found;
    const struct {
        const char* sql;
        const char* what;
    } tables[] = {
        {"select count(*) from jc_dwinfo", "单位 %1 个"},
        {"select count(*) from jc_wpinfo", "物品 %1 个"},
        {"select count(*) from jc_ckinfo", "仓库 %1 个"},
        {"select count(*) from kh_yhyinfo where kh_no <> '00'", "管理员以外的操作员 %1 个"},
    };
    // The declaration inside the if adds an entry only when the count is non-zero.
    for (const auto& t : tables)
        if (const int n = count(dm, QString::fromLatin1(t.sql)))
            found << u(t.what).arg(n);
    // The administrator must load and accept an empty password; otherwise the database counts as
    // used. This also lets saveOperators change the password from empty.
    Tkh_yhyinfo admin(dm);
    if (!admin.LoadById(administratorId(dm)))
        found << QStringLiteral("没有编号为 00 的管理员");
    else if (!admin.checkPassword(QString()))
        found << QStringLiteral("管理员已设密码");
    return found;
}

class Builder {
public:
    explicit Builder(Tdm& dm) : dm_(dm), rng_(kSeed) {}

    // Parties are saved after setCompanyOptions so they use the switched-off coupling. Items are
    // saved after warehouses and suppliers because they take warehouse and supplier IDs from those
    // steps.
    DemoSummary run()
    {
        saveWarehouses();
        saveValueLists();
        saveInOutTypes();
        setCompanyOptions();
        // Customer IDs are not kept, since nothing later refers to them. Supplier IDs are kept for
        // the items.
        saveParties(demo::CustomerGroups(), QStringLiteral("K"), &summary_.customers);
        suppliers_ = saveParties(demo::SupplierGroups(), QStringLiteral("G"), &summary_.suppliers);
        // These loops walk the same groups in the same order as saveParties, so index i of
        // supplierNames_ and index i of suppliers_ describe the same supplier.
        for (const demo::PartyGroup& g : demo::SupplierGroups())
            for (const demo::Party& p : g.parties)
                supplierNames_ << u(p.name);
        saveItems();
        saveOperators();
        summary_.history = CreateDemoHistory(dm_, TWEXTOOL(dm_).ServerDate());
        summary_.settlements = CreateDemoSettlements(dm_, TWEXTOOL(dm_).ServerDate());
        return summary_;
    }

private:
    void saveWarehouses()
    {
        for (const demo::Warehouse& w : demo::Warehouses()) {
            WarehouseCard card;
            card.number = u(w.number);
            card.name = u(w.name);
            card.remark = u(w.remark);
            // Every demo warehouse is saved with counted set to true.
            card.counted = true;
            warehouses_ << SaveWarehouse(dm_, card);
        }
        summary_.warehouses = warehouses_.size();
    }

    // Lists a company may have filled before its first party or item: only
    // missing entries are added.
    void saveValueLists()
    {
        for (const char* unit : demo::Units())
            AddValueIfMissing(dm_, QStringLiteral("计量单位"), u(unit));
        for (const char* buyer : demo::Buyers())
            AddValueIfMissing(dm_, QStringLiteral("采购员"), u(buyer));
        // The summary counts every demo entry, including any the company already had.
        summary_.units = int(demo::Units().size());
        summary_.buyers = int(demo::Buyers().size());
    }

    void saveInOutTypes()
    {
        for (const auto& [name, kind] :
             {std::pair{demo::ReceiptTypeName(), InOutKind::Receipt}, std::pair{demo::IssueTypeName(), InOutKind::Issue}}) {
            // A type is saved only when no row has the same name and kind, so rerunning this step
            // adds nothing twice.
            if (!Scalar(dm_, QStringLiteral("select 1 from JC_QTCRLX where crlx = ? and djlb = ?"), {u(name), InOutKindCode(kind)})
                     .isValid())
                SaveInOutType(dm_, {0, u(name), kind});
        }
        // Reported as 2 even when both types already existed.
        summary_.inOutTypes = 2;
    }

    // The company's name, and option 22 on, so parties stand alone: without it every party would
    // bring a region entry and an item named after it. The entities read the
    // option from the loaded copy, hence the reload.
    void setCompanyOptions()
    {
        ParameterChanges changes;
        // The currently loaded costing method is carried into the change set along with the new
        // options.
        changes.costingMethod = tdblink::of(dm_).CostingMethod();
        changes.switches = {{code(Option::PartyCouplingOff), true}};
        // The heading of printed documents; prices and amounts to the fen, as a
        // new user expects to see them (a new company keeps one decimal).
        changes.texts = {{code(Option::CompanyHeading), u("仓鼠五金电器商行")},
                         {code(Option::PriceMask), u("0.00")},
                         {code(Option::AmountMask), u("0.00")}};
        SaveParameters(dm_, changes);
        tdblink::of(dm_).LoadParameters();
    }

    // Reads back the code the party was stored under; the parties of a group use it as their
    // parentCode.
    QString partyCode(int id)
    {
        TJC_DWINFO party(dm_);
        party.LoadById(id);
        return party.dw_bcbm();
    }

    QString contactName()
    {
        const auto& surnames = demo::Surnames();
        const auto& given = demo::GivenNames();
        // Each call draws twice, first the surname and then the given name.
        const QString surname = u(surnames[rng_.bounded(int(surnames.size()))]);
        return surname + u(given[rng_.bounded(int(given.size()))]);
    }

    QString mobile()
    {
        static const char* const prefixes[] = {"138", "139", "135", "137", "150", "158", "186", "189"};
        const QString prefix = QString::fromLatin1(prefixes[rng_.bounded(int(std::size(prefixes)))]);
        // The eight digits are zero-padded: a draw of 4321 with prefix 138 gives "13800004321".
        return prefix + QStringLiteral("%1").arg(rng_.bounded(100000000), 8, 10, QLatin1Char('0'));
    }

    // Saves each group as a category with its parties below it; returns the
    // parties' IDs in order. Numbers: K01 for a category, K001 for a party.
    QVector<int> saveParties(const std::vector<demo::PartyGroup>& groups, const QString& kind, int* parties)
    {
        QVector<int> ids;
        int groupNo = 0;
        for (const demo::PartyGroup& g : groups) {
            PartyCard category;
            category.kind = kind;
            category.parentCode = kTop;
            // Categories are numbered per kind, for example K01 and K02 for customers.
            category.number = kind + QStringLiteral("%1").arg(++groupNo, 2, 10, QLatin1Char('0'));
            category.name = u(g.name);
            const QString code = partyCode(SavePartyCard(dm_, category, {}));
            ++summary_.partyCategories;
            for (const demo::Party& p : g.parties) {
                PartyCard card;
                card.kind = kind;
                card.parentCode = code;
                // Party numbers continue across groups: if the first group holds two parties, the
                // second group starts at K003.
                card.number = kind + QStringLiteral("%1").arg(ids.size() + 1, 3, 10, QLatin1Char('0'));
                card.name = u(p.name);
                card.contact = contactName();
                // The local number is drawn from 60000000 to 89999999.
                card.phone = u(p.areaCode) + QLatin1Char('-') + QString::number(rng_.bounded(60000000, 90000000));
                card.mobile = mobile();
                // The house number is drawn from 1 to 399.
                card.address = u(p.street) + QString::number(rng_.bounded(1, 400)) + QStringLiteral("号");
                card.currency = QStringLiteral("RMB");
                ids << SavePartyCard(dm_, card, {});
            }
        }
        *parties = ids.size();
        return ids;
    }

    QString itemCode(int id)
    {
        TJC_WPINFO item(dm_);
        item.LoadById(id);
        return item.WP_CCBM();
    }

    // Counts the category and returns its stored code, which its children use as their parentCode.
    QString saveCategory(const QString& parentCode, const QString& number, const char* name)
    {
        ItemCard card;
        card.parentCode = parentCode;
        card.number = number;
        card.name = u(name);
        ++summary_.itemCategories;
        return itemCode(SaveItem(dm_, card));
    }

    // Safety stock in a sensible step for how the item is counted.
    double safetyStep(const QString& unit) const
    {
        if (unit == QStringLiteral("米"))
            return 200;
        if (unit == QStringLiteral("个"))
            return 20;
        if (unit == QStringLiteral("千克"))
            return 10;
        if (unit == QStringLiteral("台"))
            return 2;
        // Any unit not listed above gets 5.
        return 5; // 箱, 套
    }

    // Numbers follow the tree: 01, 0101, 010101.
    void saveItems()
    {
        int familyNo = 0;
        for (const demo::ItemFamily& f : demo::ItemFamilies()) {
            // Family 1, group 2, item 3 gives the numbers 01, 0102 and 010203.
            const QString familyNumber = QStringLiteral("%1").arg(++familyNo, 2, 10, QLatin1Char('0'));
            const QString familyCode = saveCategory(kTop, familyNumber, f.name);
            // itemInFamily runs over all groups of a family, so suppliers rotate through the whole
            // family. With suppliers {4, 7}, the items get 4, 7, 4, and so on.
            int groupNo = 0, itemInFamily = 0;
            for (const demo::ItemGroup& g : f.groups) {
                const QString groupNumber = familyNumber + QStringLiteral("%1").arg(++groupNo, 2, 10, QLatin1Char('0'));
                const QString groupCode = saveCategory(familyCode, groupNumber, g.name);
                int itemNo = 0;
                for (const demo::Item& i : g.items) {
                    ItemCard card;
                    card.parentCode = groupCode;
                    card.number = groupNumber + QStringLiteral("%1").arg(++itemNo, 2, 10, QLatin1Char('0'));
                    card.name = u(i.name);
                    card.model = u(i.model);
                    card.specText = u(i.specText);
                    card.unit = u(i.unit);
                    card.purchasePrice = i.purchasePrice;
                    card.costPrice = i.purchasePrice;
                    // A margin of 18% to 45%, the selling price to one decimal.
                    card.salePrice = double(qRound64(i.purchasePrice * rng_.bounded(118, 146) / 10.0)) / 10.0;
                    // f.warehouse indexes warehouses_, which holds IDs in the order of
                    // demo::Warehouses().
                    card.warehouseId = warehouses_[f.warehouse];
                    card.buyer = u(demo::Buyers()[f.buyer]);
                    // f.suppliers holds indexes into suppliers_ and supplierNames_.
                    const int supplier = f.suppliers[itemInFamily++ % f.suppliers.size()];
                    card.supplierId = suppliers_[supplier];
                    // Held for its supplier: the purchase screens offer the items of the party's region.
                    card.region = supplierNames_[supplier];
                    // About one item in three gets a safety stock of its step times 1..4, for
                    // example 个 × 3 = 60. The second draw happens only when the first one hits 0.
                    if (rng_.bounded(3) == 0)
                        card.safetyStock = safetyStep(card.unit) * rng_.bounded(1, 5);
                    SaveItem(dm_, card);
                    ++summary_.items;
                }
            }
        }
    }

    // The administrator keeps every right and gets a password; the clerk
    // looks up master data, enters sales and purchase receipts and reads the
    // stock reports.
    void saveOperators()
    {
        Tkh_yhyinfo admin(dm_);
        admin.LoadById(administratorId(dm_));
        const QString adminPassword = QStringLiteral("admin");
        // The change from an empty password relies on existingData having confirmed that the
        // administrator has none.
        ChangePassword(dm_, admin, admin.kh_xm(), QString(), adminPassword, adminPassword);
        summary_.operators.push_back({admin.kh_no(), admin.kh_xm(), adminPassword});

        OperatorCard card;
        card.code = QStringLiteral("01");
        card.name = QStringLiteral("王小明");
        card.phone = QStringLiteral("13857106218");
        const int clerkId = SaveOperator(dm_, card);
        Tkh_yhyinfo clerk(dm_);
        clerk.LoadById(clerkId);
        const QString clerkPassword = QStringLiteral("1234");
        ChangePassword(dm_, clerk, card.name, QString(), clerkPassword, clerkPassword);
        // The look-up below finds each right's row by operator and code, so the rows must exist
        // before the rights are set.
        EnsureOperatorRights(dm_, clerkId);
        for (const QString& code : clerkRights())
            SetOperatorRight(
                dm_, Scalar(dm_, QStringLiteral("select autoid from SYS_CZYQXB where ryid = ? and qxmc = ?"), {clerkId, code}).toInt(),
                true);
        summary_.operators.push_back({card.code, card.name, clerkPassword});
    }

    // The codes listed here plus every right of the 仓库报表 module in the catalogue returned by
    // KnownRights.
    static QStringList clerkRights()
    {
        QStringList codes = {
            // view only: items, parties, warehouses
            QStringLiteral("spzlck"),
            QStringLiteral("dwzlck"),
            QStringLiteral("ckzlck"),
            // view and modify: sales orders, deliveries, returns, purchase receipts
            QStringLiteral("xsddck"),
            QStringLiteral("xsddxg"),
            QStringLiteral("xsdck"),
            QStringLiteral("xsdxg"),
            QStringLiteral("xsthdck"),
            QStringLiteral("xsthdxg"),
            QStringLiteral("cgrkck"),
            QStringLiteral("cgrkxg"),
        };
        for (const RightCode& r : KnownRights())
            if (u(r.module) == QStringLiteral("仓库报表"))
                codes << QString::fromLatin1(r.code);
        return codes;
    }

    Tdm& dm_;
    // Seeded with kSeed, so the sequence of draws repeats from run to run.
    QRandomGenerator rng_;
    DemoSummary summary_;
    // Saved IDs in save order; items address them by the indexes in the demo data.
    QVector<int> warehouses_, suppliers_;
    QStringList supplierNames_; // in the order of suppliers_
};

} // namespace

DemoSummary CreateDemoCompany(Tdm& dm)
{
    // The guard is opened before the emptiness check, so the check and every write run in the same
    // transaction.
    TransactionGuard guard(dm);
    const QStringList found = existingData(dm);
    // The error is raised before anything is written. It names the database and everything that
    // was found.
    if (!found.isEmpty())
        RaiseError(QStringLiteral("数据库 %1 已有数据（%2），演示公司只能建在新的数据库中，未作任何改动")
                       .arg(dm.config().describe(), found.join(QStringLiteral("、"))));
    DemoSummary summary;
    try {
        // The Builder is a temporary; run returns a copy of its summary.
        summary = Builder(dm).run();
        guard.commit();
    } catch (...) {
        // The rollback also undoes option 22; the loaded copy must follow.
        guard.rollback();
        tdblink::of(dm).LoadParameters();
        // After the rollback and reload, the original exception goes on to the caller unchanged.
        throw;
    }
    return summary;
}

} // namespace cs
