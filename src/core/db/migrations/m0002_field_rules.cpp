// Field rules read by the entity base: value rules and reference rules.
#include "core/db/Schema.h"
#include "core/db/migrations/MigrationSteps.h"

namespace cs::migrations {

// Creates the value-rule table sys_tbfields and the reference-rule table sys_rtable and inserts no
// rows, so a new company starts with no field rules.
void m0002_field_rules(Tdm& dm)
{
    // Each table gets a plain index on (tablename, fieldname), not a unique one, so the schema
    // lets one field carry several rules. Rows that leave out the flags get isrepeat 0 and isyxf 1
    // in sys_tbfields, and isvalid 1 in sys_rtable.
    RunDdl(dm, {
        QStringLiteral("create table sys_tbfields ("
                       " autoid {identity},"
                       " tablename varchar(50) not null,"
                       " fieldname varchar(50) not null,"
                       " fieldtype varchar(20) not null,"   // string, integer, real, datetime
                       " verdict varchar(5),"               // =, >, >=, <, <=
                       " errvalue varchar(50),"
                       " errinfo varchar(200),"
                       " isrepeat smallint not null default 0,"
                       " isyxf smallint not null default 1,"
                       " repinfo varchar(200))"),
        QStringLiteral("create index ix_sys_tbfields on sys_tbfields (tablename, fieldname)"),
        QStringLiteral("create table sys_rtable ("
                       " autoid {identity},"
                       " tablename varchar(50) not null,"
                       " fieldname varchar(50) not null,"
                       " fieldtype varchar(20),"
                       " rtablename varchar(50) not null,"
                       " rfieldname varchar(50) not null,"
                       " rstopfield varchar(50),"
                       " errinfo varchar(200),"
                       " isvalid smallint not null default 1)"),
        QStringLiteral("create index ix_sys_rtable on sys_rtable (tablename, fieldname)"),
    });
}

} // namespace cs::migrations
