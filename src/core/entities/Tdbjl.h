#pragma once
// dbjl: the header of a stock document (receipts, returns, deliveries, other
// receipts and issues, loss and overflow reports, opening stock). The type
// DJLX tells the kinds apart; each line carries its own direction.
//
// Save checks the header, fills the type's name and a delivery's daily
// number, writes, and then refuses a number that another document already
// has (numbers are unique over all types; the caller's rollback removes the
// row). jsje, xszkl, yczkl and zhje are set by posting only: every other
// write stores them as loaded.
#include "core/entities/Tbase.h"

#include <memory>
#include <vector>

class Tdbjlsub;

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
    // in key order.
    std::vector<std::unique_ptr<Tdbjlsub>> LoadLines();
    // Deletes every line through the line's own Delete.
    void DeleteLines();

    // Posting engine (inventory/Posting.h): posts or unposts the document
    // and every line, inside the caller's transaction.
    void Post();
    void Unpost();

    CS_COLUMN(int, sh, 0)
    CS_COLUMN(QDate, DJRQ, 1)
    CS_COLUMN(int, DWID, 2)
    CS_COLUMN(int, DJLX, 3)
    CS_COLUMN(int, ID, 4)
    CS_COLUMN(QString, djbh, 5)
    CS_COLUMN(QString, bz, 6)
    CS_COLUMN(int, ckid, 7)
    CS_COLUMN(int, zkid, 8)
    CS_COLUMN(double, sfje, 9)
    CS_COLUMN(double, yhje, 10)
    CS_COLUMN(QString, zdr, 11)
    CS_COLUMN(QString, djmc, 12)
    CS_COLUMN(int, shzt, 13)
    CS_COLUMN(QString, fjsm, 14)
    CS_COLUMN(int, wpid, 15)
    CS_COLUMN(double, lysl, 16)
    CS_COLUMN(int, ddid, 17)
    CS_COLUMN(int, ddsubid, 18)
    CS_COLUMN(double, jsje, 19)
    CS_COLUMN(bool, yfkxf, 20)
    CS_COLUMN(int, ycxfid, 21)
    CS_COLUMN(double, yczkl, 22)
    CS_COLUMN(double, zhje, 23)
    CS_COLUMN(double, xszkl, 24)
    CS_COLUMN(int, crlx, 25)
    CS_COLUMN(double, wgrksl, 26)
    CS_COLUMN(QDate, wcrq, 27)
    CS_COLUMN(QString, llr, 28)
    CS_COLUMN(QDate, shrq, 29)
    CS_COLUMN(int, bmid, 30)
    CS_COLUMN(QString, jsr, 31)
    CS_COLUMN(bool, mrpf, 32)
    CS_COLUMN(QString, khddh, 33)
    CS_COLUMN(QString, bbfh, 34)
    CS_COLUMN(QString, skqk, 35)
    CS_COLUMN(int, dqsl, 36)

protected:
    void beforeSave() override;
    void afterSave() override;
    void beforeDelete() override;

private:
    void checkHeader();
    void checkParty();
    void roundNumbers();
};
