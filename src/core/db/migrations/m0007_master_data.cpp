// Master data: warehouses, in/out types, value lists, currencies, accounts,
// parties with their registered items, items with their composition and
// stock limits, and the field list of the find dialog.
#include "core/db/Schema.h"
#include "core/db/Sql.h"
#include "core/db/migrations/MigrationSteps.h"

namespace cs::migrations {

// Creates the master-data tables in one RunDdl call and seeds only two of them: JC_BB gets one
// currency row, and xt_tablefields gets the find-dialog fields. Every other table created here
// starts with no rows.
void m0007_master_data(Tdm& dm)
{
    // Only jc_kcsx and xt_tablefields key on an {identity} autoid; every other table keys on an ID
    // column the row itself carries. No secondary index here is unique, so the schema does not
    // reject a repeated CK_NO, dw_mc or WP_NO. Several columns are not null with no default:
    // dw_mc, dw_lx, dw_sjbm, dw_bcbm, WP_MC, WP_SJBM, WP_CCBM, crlx, djlb, ZDLX, BBFH and zk_mc.
    // An insert must give them. Amounts, prices and quantities are numeric(18,4) default 0, and
    // JC_BB.hl defaults to 1. zk_lx defaults to 'Y', and the char(1) columns dw_SFXJ and WP_SFXJ
    // default to ''. jc_wpinfo is indexed on WP_SJBM with WP_SFXJ, on both WP_SJBM and WP_CCBM,
    // and on each of WP_CCBM, WP_NO and WP_MC.
    RunDdl(dm, {
        QStringLiteral("create table jc_ckinfo ("
                       " CK_MC varchar(20) not null,"
                       " CK_NO varchar(5) not null,"
                       " ID integer not null primary key,"
                       " CK_BZ varchar(50),"
                       " ck_jsf smallint not null default 0,"
                       " ck_lx varchar(20))"),
        QStringLiteral("create index ix_jc_ckinfo_no on jc_ckinfo (CK_NO)"),
        QStringLiteral("create table JC_QTCRLX ("
                       " id integer not null primary key,"
                       " crlx varchar(50) not null,"
                       " djlb char(1) not null)"),
        QStringLiteral("create table JC_QTLX ("
                       " ID integer not null primary key,"
                       " ZDLX varchar(30) not null,"
                       " SVALUE varchar(50))"),
        QStringLiteral("create index ix_jc_qtlx on JC_QTLX (ZDLX, SVALUE)"),
        QStringLiteral("create table JC_BB ("
                       " ID integer not null primary key,"
                       " BBFH varchar(10) not null,"
                       " BBMC varchar(50),"
                       " hl numeric(18,4) not null default 1)"),
        QStringLiteral("create table jc_zkinfo ("
                       " ID integer not null primary key,"
                       " zk_mc varchar(20) not null,"
                       " zk_lx char(1) not null default 'Y')"),
        QStringLiteral("create table jc_dwinfo ("
                       " ID integer not null primary key,"
                       " dw_no varchar(20),"
                       " dw_mc varchar(40) not null,"
                       " dw_lxr varchar(20),"
                       " dw_lxdh varchar(20),"
                       " dw_lx char(1) not null,"
                       " dw_sjbm varchar(25) not null,"
                       " dw_bcbm varchar(25) not null,"
                       " dw_SFXJ char(1) not null default '',"
                       " dw_tyf smallint not null default 0,"
                       " dw_qjfs char(1),"
                       " dw_khdz varchar(100),"
                       " dw_czhm varchar(20),"
                       " dw_sjhm varchar(20),"
                       " dw_bbfh varchar(10),"
                       " dw_gkf smallint not null default 0,"
                       " dw_hsf smallint not null default 0,"
                       " dw_zjm varchar(50),"
                       " dw_dygs varchar(50))"),
        QStringLiteral("create index ix_jc_dwinfo_sjbm on jc_dwinfo (dw_sjbm, dw_lx)"),
        QStringLiteral("create index ix_jc_dwinfo_bcbm on jc_dwinfo (dw_bcbm)"),
        QStringLiteral("create index ix_jc_dwinfo_mc on jc_dwinfo (dw_mc)"),
        QStringLiteral("create table JC_DWWP ("
                       " id integer not null primary key,"
                       " dwid integer not null,"
                       " wpid integer not null,"
                       " wpdj numeric(18,4) not null default 0,"
                       " zjdj numeric(18,4) not null default 0,"
                       " djrq timestamp)"),
        QStringLiteral("create index ix_jc_dwwp on JC_DWWP (dwid, wpid)"),
        QStringLiteral("create table jc_wpinfo ("
                       " WP_ISCPF smallint not null default 1,"
                       " WP_BZ varchar(200),"
                       " WP_RGFY numeric(18,4) not null default 0,"
                       " WP_CBJG numeric(18,4) not null default 0,"
                       " WP_SFXJ char(1) not null default '',"
                       " WP_TYF smallint not null default 0,"
                       " WP_LSJG numeric(18,4) not null default 0,"
                       " WP_XJCS integer not null default 0,"
                       " WP_CS integer not null default 1,"
                       " WP_SJBM varchar(25) not null,"
                       " WP_CCBM varchar(25) not null,"
                       " WP_JLDW varchar(10),"
                       " WP_GG varchar(30),"
                       " WP_XH varchar(30),"
                       " WP_MC varchar(40) not null,"
                       " WP_NO varchar(20),"
                       " ID integer not null primary key,"
                       " wp_fdbl numeric(9,2) not null default 0,"
                       " wp_cpbz varchar(20),"
                       " wp_cgdj numeric(18,4) not null default 0,"
                       " wp_dwid integer not null default 0,"
                       " wp_ckid integer not null default 0,"
                       " wp_xx1 numeric(18,4) not null default 0,"
                       " wp_xx2 numeric(18,4) not null default 0,"
                       " wp_chk smallint not null default 0,"
                       " wp_sx varchar(10),"
                       " wp_hwh varchar(40),"
                       " wp_cpzy varchar(500),"
                       " wp_lx varchar(30),"
                       " wp_zzjlb smallint not null default 0,"
                       " wp_cbhx varchar(20),"
                       " wp_cgzq integer not null default 0,"
                       " wp_qy varchar(50),"
                       " wp_cgy varchar(50),"
                       " wp_zjm varchar(40),"
                       " wp_cplb varchar(30),"
                       " wp_aqkc numeric(18,4) not null default 0,"
                       " WP_WBM varchar(40),"
                       " wp_sl numeric(18,4) not null default 0)"),
        QStringLiteral("create index ix_jc_wpinfo_sjbm on jc_wpinfo (WP_SJBM, WP_SFXJ)"),
        QStringLiteral("create index ix_jc_wpinfo_ccbm on jc_wpinfo (WP_CCBM)"),
        QStringLiteral("create index ix_jc_wpinfo_tree on jc_wpinfo (WP_SJBM, WP_CCBM)"),
        QStringLiteral("create index ix_jc_wpinfo_no on jc_wpinfo (WP_NO)"),
        QStringLiteral("create index ix_jc_wpinfo_mc on jc_wpinfo (WP_MC)"),
        QStringLiteral("create table JC_WPZC ("
                       " ID integer not null primary key,"
                       " wpzid integer not null,"
                       " wpsubid integer not null,"
                       " wpbz varchar(100),"
                       " wpsl numeric(18,4) not null default 0)"),
        QStringLiteral("create index ix_jc_wpzc on JC_WPZC (wpzid)"),
        QStringLiteral("create table jc_kcsx ("
                       " AUTOID {identity},"
                       " WPID integer not null,"
                       " CKID integer not null,"
                       " XX1 numeric(18,4) not null default 0,"
                       " XX2 numeric(18,4) not null default 0)"),
        QStringLiteral("create index ix_jc_kcsx on jc_kcsx (WPID, CKID)"),
        QStringLiteral("create table xt_tablefields ("
                       " autoid {identity},"
                       " tbname varchar(30) not null,"
                       " tbfields varchar(30) not null,"
                       " fieldstype varchar(20),"
                       " zyfields varchar(50))"),
    });
    // Seeds the currency row with ID 1, BBFH 'RMB', BBMC 人民币 and hl 1, so JC_BB is not empty in a
    // new company. Every value is written as a literal, so no parameters are bound.
    Exec(dm, QStringLiteral("insert into JC_BB (ID, BBFH, BBMC, hl) values (1, 'RMB', '人民币', 1)"));
    // The fields the find dialog offers, per table it serves.
    const struct { const char* table; const char* field; const char* type; const char* caption; } fields[] = {
        {"JC_DWINFO", "dw_no", "string", "单位编号"},
        {"JC_DWINFO", "dw_mc", "string", "单位名称"},
        {"JC_DWINFO", "dw_lxr", "string", "联系人"},
        {"JC_DWINFO", "dw_lxdh", "string", "联系电话"},
        {"JC_DWINFO", "dw_sjhm", "string", "手机号码"},
        {"JC_DWINFO", "dw_czhm", "string", "传真号码"},
        {"JC_DWINFO", "dw_khdz", "string", "单位地址"},
        {"JC_DWINFO", "dw_zjm", "string", "助记码"},
        {"JC_WPINFO", "wp_no", "string", "物品编号"},
        {"JC_WPINFO", "wp_mc", "string", "物品名称"},
        {"JC_WPINFO", "wp_gg", "string", "规格"},
        {"JC_WPINFO", "wp_xh", "string", "型号"},
        {"JC_WPINFO", "wp_jldw", "string", "计量单位"},
        {"JC_WPINFO", "wp_zjm", "string", "助记码"},
    };
    // Writes one xt_tablefields row per entry: eight for JC_DWINFO and six for JC_WPINFO, each
    // with fieldstype 'string'. autoid comes from the identity column in the order the rows are
    // inserted. tbname is stored in upper case as the entries spell it, while the field names are
    // stored in lower case. Table, field and type are converted as Latin-1, and the caption as
    // UTF-8.
    for (const auto& f : fields)
        Exec(dm, QStringLiteral("insert into xt_tablefields (tbname, tbfields, fieldstype, zyfields) values (?, ?, ?, ?)"),
             {QString::fromLatin1(f.table), QString::fromLatin1(f.field), QString::fromLatin1(f.type), QString::fromUtf8(f.caption)});
}

} // namespace cs::migrations
