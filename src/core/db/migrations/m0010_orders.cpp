// Orders: sales and purchase order headers (xs_dd), their lines (xs_ddsub)
// and the two line views, VIEW_xsdd for the order-line pick dialogs and
// VIEW_DDGL for progress lists and reports.
//
// Conventions as for stock documents: quantities, prices and amounts
// numeric(18,4), the tax rate sub_wpsl numeric(9,2); dates are timestamps
// holding midnight, written as dates; the grid positions sub_xh/sub_xh1 are
// doubles. Every column has a default (flags and numbers 0, texts ''), so the
// rules' "= 0" and "= ''" hold for rows written by any writer.
#include "core/db/Schema.h"
#include "core/db/migrations/MigrationSteps.h"

namespace cs::migrations {

void m0010_orders(Tdm& dm)
{
    RunDdl(dm, {
        QStringLiteral("create table xs_dd ("
                       " ID integer not null primary key,"
                       " DWID integer not null default 0,"
                       " DJRQ timestamp,"
                       " DJZT integer not null default 0,"
                       " ZDR varchar(10) not null default '',"
                       " SHR varchar(10) not null default '',"
                       " BZ varchar(50) not null default '',"
                       " DJBH varchar(20) not null default '',"
                       " CKID integer not null default 0,"
                       " wcbz varchar(20) not null default '',"
                       " djlx integer not null default 0,"
                       " jhrq timestamp,"
                       " bomsh integer not null default 0,"
                       " khddh varchar(20) not null default '',"
                       " rkzt smallint not null default 0,"
                       " shzt smallint not null default 0,"
                       " bbfh varchar(10) not null default '',"
                       " sjdjzt integer not null default 0,"
                       " xsddid integer not null default 0,"
                       " ztsm varchar(50) not null default '',"
                       " ddsm varchar(100) not null default '',"
                       " rksm varchar(100) not null default '',"
                       " chk smallint not null default 0)"),
        // Order lists search by type and date; party and warehouse rules count by these.
        QStringLiteral("create index ix_xs_dd_type_date on xs_dd (djlx, DJRQ)"),
        QStringLiteral("create index ix_xs_dd_party on xs_dd (DWID)"),
        QStringLiteral("create table xs_ddsub ("
                       " AUTOID {identity},"
                       " SUB_FID integer not null default 0,"
                       " SUB_WPID integer not null default 0,"
                       " SUB_DDSL numeric(18,4) not null default 0,"
                       " SUB_WPDJ numeric(18,4) not null default 0,"
                       " SUB_DDJE numeric(18,4) not null default 0,"
                       " SUB_FHSL numeric(18,4) not null default 0,"
                       " SUB_THSL numeric(18,4) not null default 0,"
                       " SUB_BZ varchar(50) not null default '',"
                       " sub_flg integer not null default 0,"
                       " sub_jssl numeric(18,4) not null default 0,"
                       " sub_scsl numeric(18,4) not null default 0,"
                       " sub_ylscsl numeric(18,4) not null default 0,"
                       " sub_mrp smallint not null default 0,"
                       " sub_ddsl1 numeric(18,4) not null default 0,"
                       " sub_bomsh integer not null default 0,"
                       " sub_ysf integer not null default 0,"
                       " sub_xflh varchar(20) not null default '',"
                       " sub_wpsl numeric(9,2) not null default 0,"
                       " sub_wpbhsdj numeric(18,4) not null default 0,"
                       " sub_ph varchar(20) not null default '',"
                       " sub_dwid integer not null default 0,"
                       " sub_djrq timestamp,"
                       " sub_ckid integer not null default 0,"
                       " sub_bbfh varchar(10) not null default '',"
                       " sub_sjfhsl numeric(18,4) not null default 0,"
                       " sub_sjthsl numeric(18,4) not null default 0,"
                       " sub_jhrq timestamp,"
                       " sub_bomid integer not null default 0,"
                       " sub_cgddzt varchar(20) not null default '',"
                       " sub_cgrkzt varchar(20) not null default '',"
                       " sub_jlbid integer not null default 0,"
                       " sub_xsddid integer not null default 0,"
                       " sub_xsddsubid integer not null default 0,"
                       " sub_cgrksl numeric(18,4) not null default 0,"
                       " sub_cgddsl numeric(18,4) not null default 0,"
                       " sub_sccgxh integer not null default 0,"
                       " sub_djzt integer not null default 0,"
                       " sub_xh double precision not null default 0,"
                       " sub_xh1 double precision not null default 0,"
                       " sub_xz smallint not null default 0,"
                       " sub_sjfs numeric(18,4) not null default 0)"),
        QStringLiteral("create index ix_xs_ddsub_order on xs_ddsub (SUB_FID)"),
        // Open lines of an item (pick dialogs, projected stock).
        QStringLiteral("create index ix_xs_ddsub_item on xs_ddsub (SUB_WPID)"),
        // Purchase order lines bought for a sales order line.
        QStringLiteral("create index ix_xs_ddsub_for_sales_line on xs_ddsub (sub_xsddsubid)"),
    });

    // Every line has its header: inner joins on the order, outer joins on the
    // party and item, whose rows may have gone.
    CreateView(dm, QStringLiteral("VIEW_xsdd"),
               QStringLiteral("select s.*,"
                              " d.ID, d.DWID, d.DJRQ, d.DJZT, d.ZDR, d.SHR, d.BZ, d.DJBH, d.CKID, d.wcbz, d.djlx, d.shzt,"
                              " d.jhrq, d.khddh, d.bbfh,"
                              " p.dw_mc, w.WP_NO, w.WP_MC, w.WP_XH, w.WP_GG, w.WP_JLDW"
                              " from xs_ddsub s"
                              " join xs_dd d on d.ID = s.SUB_FID"
                              " left join jc_dwinfo p on p.ID = d.DWID"
                              " left join jc_wpinfo w on w.ID = s.SUB_WPID"));
    CreateView(dm, QStringLiteral("VIEW_DDGL"),
               QStringLiteral("select s.*,"
                              " d.ID, d.DWID, d.DJRQ, d.DJZT, d.ZDR, d.SHR, d.BZ, d.DJBH, d.CKID, d.wcbz, d.jhrq, d.djlx,"
                              " d.bomsh, d.khddh, d.rkzt, d.shzt, d.bbfh, d.sjdjzt"
                              " from xs_ddsub s"
                              " join xs_dd d on d.ID = s.SUB_FID"));
}

} // namespace cs::migrations
