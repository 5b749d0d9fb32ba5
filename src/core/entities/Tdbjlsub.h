#pragma once
// dbjlsub: a line of a stock document. sub_fg is its direction (1 into
// stock, -1 out), sub_wpsl its quantity as entered (positive); sub_djrq,
// sub_djlx and sub_dwid repeat the header's date, type and party.
//
// Save takes the header's date, gives the line the next posting sequence
// number of its date and direction, and writes; the posting engine's checks,
// cost price and after-write steps run at the hook points in Tdbjlsub.cpp.
// Write is the plain insert or update alone. A new line learns its identity
// key when inserted.
#include "core/entities/Tbase.h"

#include <memory>
#include <optional>

class Tdbjl;
class TJC_WPINFO;

class Tdbjlsub : public Tbase {
public:
    static const cs::TableDef& Def();
    explicit Tdbjlsub(Tdm& dm);
    ~Tdbjlsub() override;


    // The line's header (the Tdbjl of sub_id) and item (the TJC_WPINFO of
    // sub_wpid), loaded on first use and again after the key changed. The
    // header is read as last written; an object that found no row is not
    // loaded(). (The order line of sub_ddsubid joins these with the orders.)
    Tdbjl& Header();
    TJC_WPINFO& Item();
    // The cost method (wp_cbhx) of the line's item, read once per item;
    // nullopt when there is no such item. Cheaper than Item() for the
    // posting engine, which needs nothing else of the item.
    const std::optional<QString>& ItemCostMethod();
    // Tells the line what its writer has read already, so that a document's
    // lines cost one look-up each, not one per line: the cost method of
    // `item` (nullopt: no such item), and the sequence number the line before
    // it in the same transaction took on the same date and direction (the
    // line then takes the next one without asking).
    void KnowItemCostMethod(int item, const std::optional<QString>& method);
    void FollowSequence(double previous) { previousSequence_ = previous; }
    // Lets the line use a header object the caller holds (and has just
    // written) instead of reading it again; ignored once sub_id differs.
    void UseHeader(Tdbjl* header) { sharedHeader_ = header; }

    // Posting engine (inventory/Posting.h): posts or unposts this line,
    // saving it again; `postedOn` is the command's server date.
    void PostLine(const QDate& postedOn);
    void UnpostLine();

    CS_COLUMN(int, autoid, 0)
    CS_COLUMN(int, sub_fg, 1)
    CS_COLUMN(double, sub_cbj, 2)
    CS_COLUMN(QString, sub_bz, 3)
    CS_COLUMN(double, sub_wpje, 4)
    CS_COLUMN(double, sub_wpdj, 5)
    CS_COLUMN(double, sub_wpsl, 6)
    // Never 0: setting 0 raises "物品编号不能为空!!!" at once.
    int sub_wpid() const { return integer(7); }
    int loadedsub_wpid() const { return loadedValue(7).toInt(); }
    void setsub_wpid(int item);
    CS_COLUMN(int, sub_id, 8)
    CS_COLUMN(double, sub_dfb, 9)
    CS_COLUMN(double, sub_ckdj, 10)
    CS_COLUMN(double, sub_js, 11)
    CS_COLUMN(int, sub_ddid, 12)
    CS_COLUMN(int, sub_ddsubid, 13)
    CS_COLUMN(QString, sub_ddbh, 14)
    CS_COLUMN(int, sub_bomid, 15)
    CS_COLUMN(int, sub_ckid, 16)
    CS_COLUMN(double, sub_djsl, 17)
    CS_COLUMN(double, sub_sl, 18)
    CS_COLUMN(double, sub_bhsdj, 19)
    CS_COLUMN(double, sub_kpsl, 20)
    CS_COLUMN(double, sub_kpje, 21)
    CS_COLUMN(int, sub_dyautoid, 22)
    CS_COLUMN(QString, sub_ph, 23)
    CS_COLUMN(double, sub_thsl, 24)
    CS_COLUMN(QDate, sub_djrq, 25)
    CS_COLUMN(int, sub_djlx, 26)
    CS_COLUMN(int, sub_dwid, 27)
    CS_COLUMN(int, sub_sh, 28)
    CS_COLUMN(QDate, sub_shrq, 29)
    CS_COLUMN(QString, sub_xflh, 30)
    CS_COLUMN(bool, sub_mrpf, 31)
    CS_COLUMN(QString, sub_djbh, 32)
    CS_COLUMN(int, sub_xh, 33)
    CS_COLUMN(QString, sub_bbfh, 34)
    CS_COLUMN(double, sub_blxh, 35)
    CS_COLUMN(int, sub_xsddsubid, 36)
    CS_COLUMN(double, sub_xh1, 37)
    CS_COLUMN(double, sub_xh11, 38)
    CS_COLUMN(double, sub_zkl, 39)
    CS_COLUMN(QString, sub_cplb, 40)
    CS_COLUMN(double, sub_zqdj, 41)
    CS_COLUMN(QString, sub_bz1, 42)
    CS_COLUMN(int, sub_gysid, 43)
    CS_COLUMN(QString, sub_gysmc, 44)
    CS_COLUMN(double, sub_gysjg, 45)
    CS_COLUMN(double, sub_clcbj, 46)
    CS_COLUMN(double, sub_dz, 47)
    CS_COLUMN(double, sub_jgf, 48)
    // Loaded, never written: the invoice dialogs' selection mark and the
    // current stock some screens show beside a line.
    CS_COLUMN(bool, sub_chk, 49)
    CS_COLUMN(double, sub_ckcs, 50)

protected:
    void beforeSave() override;
    void afterSave() override;
    void afterDelete() override;

private:
    // Hook points of the posting engine (see Tdbjlsub.cpp).
    void checkBeforeWrite();
    void settleCostPrice();
    void runAfterWrite();
    void runAfterDelete();

    void roundNumbers();

    Tdbjl* sharedHeader_ = nullptr;
    std::unique_ptr<Tdbjl> header_;
    std::unique_ptr<TJC_WPINFO> item_;
    double previousSequence_ = 0;
    int costMethodItem_ = 0;
    std::optional<QString> costMethod_;
};
