// Document number counters: one row per counter key, with its prefix.
#include "core/db/Schema.h"
#include "core/db/Sql.h"
#include "core/db/migrations/MigrationSteps.h"

namespace cs::migrations {

void m0003_numbering(Tdm& dm)
{
    RunDdl(dm, {
        QStringLiteral("create table xt_js ("
                       " js_tb varchar(20) not null,"  // counter key
                       " js_zy varchar(10),"           // prefix
                       " js_hm varchar(20))"),         // last number issued: YYYYMMDD + serial
        // Keys differing only in letter case name one counter.
        QStringLiteral("create unique index ux_xt_js on xt_js (lower(js_tb))"),
    });
    const struct { const char* key; const char* prefix; } counters[] = {
        {"ck_rkd", "RK"},   // purchase receipt
        {"ck_cgthd", "CT"}, // purchase return
        {"ck_qtrkd", "QR"}, // other receipt
        {"ck_qtckd", "QC"}, // other issue
        {"ck_xsd", "XS"},   // sales delivery
        {"ck_xsthd", "XT"}, // sales return
        {"PSD", "BS"},      // loss report
        {"PYD", "BY"},      // overflow report
        {"cgdd", "CD"},     // purchase order
        {"xsdd", "XD"},     // sales order
        {"KP", "KP"},       // invoice
        {"SKD", "SK"},      // receipt
        {"FKD", "FK"},      // payment
        {"TX", "TX"},       // transfer
        {"SCZZD", "ZZ"},    // assembly
        {"CK_KCCS", "CS"},  // opening stock
        {"ck_pjd", "BJ"},   // quotation
    };
    for (const auto& c : counters)
        Exec(dm, QStringLiteral("insert into xt_js (js_tb, js_zy, js_hm) values (?, ?, '')"),
             {QString::fromLatin1(c.key), QString::fromLatin1(c.prefix)});
}

} // namespace cs::migrations
