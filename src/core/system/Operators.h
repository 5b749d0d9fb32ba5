#pragma once
// Operator commands: login, the operator card, deleting, password change,
// the right screen and the list restriction. Each command that writes owns
// one transaction.
#include <QString>
#include <QStringList>
#include <QVariantList>
#include <QVector>
#include <memory>

class Tdm;
class Tkh_yhyinfo;

namespace cs {

// Names offered by the login dialog: operators who may log in,
// non-administrators first, then by code.
QStringList LoginNames(Tdm& dm);
// The operator with this name and password (loaded with his rights), or
// nullptr. The password check does not look at whether he may log in.
std::unique_ptr<Tkh_yhyinfo> Authenticate(Tdm& dm, const QString& name, const QString& password);

// The fields of the operator card "业务员登记".
struct OperatorCard {
    int autoid = 0; // 0 for a new operator
    QString code, name, phone, region;
    bool mayLogIn = true, administrator = false, listRestricted = false;
};
// Saves the card and returns the operator's autoid. A new operator's password is empty.
int SaveOperator(Tdm& dm, const OperatorCard& card);
// Deletes the operator row only; his rights and list restriction stay.
void DeleteOperator(Tdm& dm, int autoid);

// "操作员密码更改": the old password must match ("原密码输入有误"), the new one
// must equal its confirmation ("现密码与确认密码不一致!!!"); then the name and
// the new password are saved. Refusals raise cs::Error with those texts.
void ChangePassword(Tdm& dm, Tkh_yhyinfo& op, const QString& name, const QString& oldPassword, const QString& newPassword,
                    const QString& confirmation);

// The right screen "用户权限".
void EnsureOperatorRights(Tdm& dm, int operatorId); // adds missing catalogue rights, not granted
void SetOperatorRight(Tdm& dm, int rightRowId, bool granted);
void GrantAllRights(Tdm& dm, int operatorId);
void ResetOperatorRights(Tdm& dm, int operatorId); // "重新设置": removes them all

// The list restriction "基本信息授权表". Kinds: "仓库", "物料", "单位".
int AddListRestriction(Tdm& dm, int operatorId, const QString& kind, const QString& code, const QString& name, const QString& matchCode,
                       int id);
struct ListRestrictionEntry {
    QString code, name, matchCode;
    int id = 0;
};
// Adds several entries of one kind in one transaction; a code the operator
// already has under that kind is skipped.
void AddListRestrictions(Tdm& dm, int operatorId, const QString& kind, const QVector<ListRestrictionEntry>& entries);
void DeleteListRestriction(Tdm& dm, int rowId);

// A condition to append to a list's where clause for an operator under list
// restriction; empty for everyone else. Authorising a top-level category
// (5 characters) opens everything below it.
struct SqlCondition {
    QString sql;
    QVariantList params;
};
SqlCondition WarehouseRestriction(const Tkh_yhyinfo* op); // on jc_ckinfo.id
SqlCondition ItemRestriction(const Tkh_yhyinfo* op);      // on jc_wpinfo.wp_ccbm
SqlCondition PartyRestriction(const Tkh_yhyinfo* op);     // on jc_dwinfo.dw_bcbm

} // namespace cs
