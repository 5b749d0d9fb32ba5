#pragma once
// kh_yhyinfo: the operators. For a loaded operator the object also holds
// the granted rights (from SYS_CZYQXB) and the access levels of the
// view/modify pairs.
#include "core/entities/Tbase.h"

#include <QHash>

// The columns of kh_yhyinfo, in table order.
#define TKH_YHYINFO_COLUMNS(X)                                                                                                             \
    X(Rw, int, autoid, Int)                                                                                                                \
    X(Rw, QString, kh_no, Str)                                                                                                             \
    X(Rw, QString, kh_xm, Str)                                                                                                             \
    X(Rw, QString, kh_lxdw, Str)                                                                                                           \
    X(Rw, QString, kh_qy, Str)                                                                                                             \
    /* The password hash: setPassword and checkPassword only. */                                                                           \
    X(Own, QString, kh_ps, Str)                                                                                                            \
    X(Rw, int, kh_isczy, Bit)                                                                                                              \
    X(Rw, QString, kh_qx, Str)                                                                                                             \
    X(Rw, int, kh_iscx, Bit)                                                                                                               \
    X(Rw, int, kh_isgly, Bit)                                                                                                              \
    X(Rw, int, kh_jbxx, Bit)

class Tkh_yhyinfo : public Tbase {
public:
    static const cs::TableDef& Def();
    explicit Tkh_yhyinfo(Tdm& dm);

    // Loads the operator and his rights.
    bool LoadById(int autoid);
    // 0: load the same operator again (columns and rights); any other flag
    // turns an object that loaded nothing into a new, empty one.
    void Reload(int flag);

    CS_ENTITY_COLUMNS(TKH_YHYINFO_COLUMNS)

    // The password is stored as a hash; it is set and checked in plain text.
    void setPassword(const QString& plain);
    bool checkPassword(const QString& plain) const;

    bool isAdministrator() const { return kh_no().trimmed() == QLatin1String("00"); }

    // A granted right code; false for codes not granted or not known.
    bool right(const QString& code) const { return rights_.value(code, false); }
    // Access level of the pair holding `code`: 0 none, 1 view, 2 modify.
    int level(const QString& code) const;
    void LoadRights();

protected:
    void beforeSave() override;

private:
    QHash<QString, bool> rights_;
};
