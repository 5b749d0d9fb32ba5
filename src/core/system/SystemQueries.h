#pragma once
// What the system screens read: the operators, an operator's rights and list
// restrictions, the company options and the searchable fields of a table.
#include "core/db/DataSet.h"

#include <QString>

class Tdm;

namespace cs {

// Operators for the operator list, without the password hash: autoid,
// kh_no, kh_xm, kh_lxdw, kh_isczy, in the order they were added.
DataSet OperatorList(Tdm& dm);
// Operators as the column settings screen picks them: autoid, kh_no, kh_xm, by number.
DataSet OperatorsByNumber(Tdm& dm);
// The rights rows (SYS_CZYQXB) of an operator, by module and right name.
DataSet OperatorRightRows(Tdm& dm, int operatorId);
// The list restriction rows (SYS_JBXXSQ) of an operator for one kind of list.
DataSet ListRestrictionRows(Tdm& dm, int operatorId, const QString& kind);
// Company options (SYS_XTCS): the on/off switches (zt 1) or the texts (zt 0).
DataSet OptionRows(Tdm& dm, bool switches);
// The searchable fields of a table (xt_tablefields): tbfields, zyfields, in
// their stored order; the table name matches regardless of case.
DataSet SearchableFields(Tdm& dm, const QString& table);

} // namespace cs
