// Operators, the right catalogue, granted rights and the list restriction.
// Ships the administrator "管理员" (code "00") with an empty password and
// every right; he sets his password under "用户密码".
#include "core/db/Schema.h"
#include "core/db/Sql.h"
#include "core/db/migrations/MigrationSteps.h"
#include "core/system/Passwords.h"
#include "core/system/RightCatalogue.h"

namespace cs::migrations {

void m0005_operators(Tdm& dm)
{
    RunDdl(dm, {
        QStringLiteral("create table kh_yhyinfo ("
                       " autoid {identity},"
                       " kh_no varchar(2) not null,"
                       " kh_xm varchar(10) not null,"
                       " kh_lxdw varchar(20),"
                       " kh_qy varchar(10),"
                       " kh_ps varchar(200),"       // Argon2id hash
                       " kh_isczy smallint not null default 0,"
                       " kh_qx varchar(10),"
                       " kh_iscx smallint not null default 0,"
                       " kh_isgly smallint not null default 0,"
                       " kh_jbxx smallint not null default 0)"),
        QStringLiteral("create unique index ux_kh_yhyinfo_no on kh_yhyinfo (kh_no)"),
        QStringLiteral("create table sys_qxb ("
                       " mkmc varchar(20),"
                       " qxmc varchar(20) not null primary key,"
                       " zymc varchar(50),"
                       " djlx integer)"),
        QStringLiteral("create table SYS_CZYQXB ("
                       " autoid {identity},"
                       " mk varchar(20),"
                       " qxmc varchar(20) not null,"
                       " zymc varchar(50),"
                       " qxzt smallint not null default 0,"
                       " ryid integer not null,"
                       " djlx integer)"),
        QStringLiteral("create index ix_sys_czyqxb_ryid on SYS_CZYQXB (ryid, qxmc)"),
        QStringLiteral("create table SYS_JBXXSQ ("
                       " ID integer not null primary key,"
                       " RYID integer not null,"
                       " KZBH varchar(25),"
                       " KZMC varchar(100),"
                       " LX varchar(50),"
                       " kzmm varchar(25),"
                       " kzid integer)"),
        QStringLiteral("create index ix_sys_jbxxsq_ryid on SYS_JBXXSQ (RYID, LX)"),
    });
    for (const RightCode& r : KnownRights())
        Exec(dm, QStringLiteral("insert into sys_qxb (mkmc, qxmc, zymc, djlx) values (?, ?, ?, ?)"),
             {QString::fromUtf8(r.module), QString::fromLatin1(r.code), QString::fromUtf8(r.description), r.documentType});
    Exec(dm, QStringLiteral("insert into kh_yhyinfo (kh_no, kh_xm, kh_lxdw, kh_qy, kh_ps, kh_isczy, kh_qx, kh_iscx, kh_isgly, kh_jbxx)"
                            " values ('00', ?, '', '', ?, 1, '', 0, 1, 0)"),
         {QStringLiteral("管理员"), HashPassword(QString())});
    Exec(dm, QStringLiteral("insert into SYS_CZYQXB (mk, qxmc, zymc, qxzt, ryid, djlx)"
                            " select mkmc, qxmc, zymc, 1, (select autoid from kh_yhyinfo where kh_no = '00'), djlx from sys_qxb"));
}

} // namespace cs::migrations
