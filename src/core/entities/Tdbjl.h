#pragma once
// dbjl: the header of a stock document (receipts, returns, deliveries, other
// receipts and issues, loss and overflow reports, opening stock). The type
// DJLX tells the kinds apart; each line carries its own direction.
//
// Save checks the header, refuses a change of type and a number that
// another document already has (numbers are unique over all types), fills
// the type's name and a delivery's daily number, and writes. jsje, xszkl,
// yczkl and zhje are set by posting only: every other write stores them as
// loaded. Delete removes the header row alone: the document commands
// (inventory/DocumentStore.h) delete its lines and posted rows first.
#include "core/entities/Tbase.h"

#include <memory>
#include <vector>

class Tdbjlsub;

// The columns of dbjl, in table order.
#define TDBJL_COLUMNS(X)                                                                                                                   \
    X(Rw, int, sh, Int)                                                                                                                    \
    X(Rw, QDate, DJRQ, Date)                                                                                                               \
    X(Rw, int, DWID, Int)                                                                                                                  \
    X(Rw, int, DJLX, Int)                                                                                                                  \
    X(Rw, int, ID, Int)                                                                                                                    \
    X(Rw, QString, djbh, Str)                                                                                                              \
    X(Rw, QString, bz, Str)                                                                                                                \
    X(Rw, int, ckid, Int)                                                                                                                  \
    X(Rw, int, zkid, Int)                                                                                                                  \
    X(Rw, double, sfje, Num)                                                                                                               \
    X(Rw, double, yhje, Num)                                                                                                               \
    X(Rw, QString, zdr, Str)                                                                                                               \
    X(Rw, QString, djmc, Str)                                                                                                              \
    X(Rw, int, shzt, Int)                                                                                                                  \
    X(Rw, QString, fjsm, Str)                                                                                                              \
    X(Rw, int, wpid, Int)                                                                                                                  \
    X(Rw, double, lysl, Num)                                                                                                               \
    X(Rw, int, ddid, Int)                                                                                                                  \
    X(Rw, int, ddsubid, Int)                                                                                                               \
    X(Rw, double, jsje, Num)                                                                                                               \
    X(Rw, bool, yfkxf, Bit)                                                                                                                \
    X(Rw, int, ycxfid, Int)                                                                                                                \
    X(Rw, double, yczkl, Num)                                                                                                              \
    X(Rw, double, zhje, Num)                                                                                                               \
    X(Rw, double, xszkl, Num)                                                                                                              \
    X(Rw, int, crlx, Int)                                                                                                                  \
    X(Rw, double, wgrksl, Num)                                                                                                             \
    X(Rw, QDate, wcrq, Date)                                                                                                               \
    X(Rw, QString, llr, Str)                                                                                                               \
    X(Rw, QDate, shrq, Date)                                                                                                               \
    X(Rw, int, bmid, Int)                                                                                                                  \
    X(Rw, QString, jsr, Str)                                                                                                               \
    X(Rw, bool, mrpf, Bit)                                                                                                                 \
    X(Rw, QString, khddh, Str)                                                                                                             \
    X(Rw, QString, bbfh, Str)                                                                                                              \
    X(Rw, QString, skqk, Str)                                                                                                              \
    X(Rw, int, dqsl, Int)

class Tdbjl : public Tbase {
public:
    static const cs::TableDef& Def();
    explicit Tdbjl(Tdm& dm);
    ~Tdbjl() override;

    // Does nothing for an object that is neither new nor loaded (a failed
    // LoadById), so a document deleted meanwhile is not written again.
    void Save();
    // Write (Tbase) skips the checks and derived values: posting changes only
    // the posted state and the totals.

    // The lines of the document, out-of-stock lines (sub_fg -1) first, then
    // in key order; each knows its grid row (key order).
    std::vector<std::unique_ptr<Tdbjlsub>> LoadLines();

    CS_ENTITY_COLUMNS(TDBJL_COLUMNS)

protected:
    void beforeSave() override;

private:
    void checkHeader();
    void checkParty();
    void roundNumbers();
};
