#pragma once
// dbjlsub: a line of a stock document. sub_fg is its direction (1 into
// stock, -1 out), sub_wpsl its quantity as entered (positive); sub_djrq,
// sub_djlx and sub_dwid repeat the header's date, type and party.
//
// Save and Write are the plain insert or update, with the numbers rounded to
// their columns. Lines are written through the posting engine's SaveLine and
// DeleteLine (inventory/LineSteps.h), which run the checks, the posting
// sequence, the cost price and the stock and order steps around the write.
// A new line learns its identity key when inserted.
#include "core/entities/Tbase.h"

#include <memory>
#include <optional>

class Tdbjl;
class TJC_WPINFO;

// The columns of dbjlsub, in table order.
#define TDBJLSUB_COLUMNS(X)                                                                                                                \
    X(Rw, int, autoid, Int)                                                                                                                \
    X(Rw, int, sub_fg, Int)                                                                                                                \
    X(Rw, double, sub_cbj, Num)                                                                                                            \
    X(Rw, QString, sub_bz, Str)                                                                                                            \
    X(Rw, double, sub_wpje, Num)                                                                                                           \
    X(Rw, double, sub_wpdj, Num)                                                                                                           \
    X(Rw, double, sub_wpsl, Num)                                                                                                           \
    X(OwnSetter, int, sub_wpid, Int)                                                                                                       \
    X(Rw, int, sub_id, Int)                                                                                                                \
    X(Rw, double, sub_dfb, Num)                                                                                                            \
    X(Rw, double, sub_ckdj, Num)                                                                                                           \
    X(Rw, double, sub_js, Num)                                                                                                             \
    X(Rw, int, sub_ddid, Int)                                                                                                              \
    X(Rw, int, sub_ddsubid, Int)                                                                                                           \
    X(Rw, QString, sub_ddbh, Str)                                                                                                          \
    X(Rw, int, sub_bomid, Int)                                                                                                             \
    X(Rw, int, sub_ckid, Int)                                                                                                              \
    X(Rw, double, sub_djsl, Num)                                                                                                           \
    X(Rw, double, sub_sl, Num)                                                                                                             \
    X(Rw, double, sub_bhsdj, Num)                                                                                                          \
    X(Rw, double, sub_kpsl, Num)                                                                                                           \
    X(Rw, double, sub_kpje, Num)                                                                                                           \
    X(Rw, int, sub_dyautoid, Int)                                                                                                          \
    X(Rw, QString, sub_ph, Str)                                                                                                            \
    X(Rw, double, sub_thsl, Num)                                                                                                           \
    X(Rw, QDate, sub_djrq, Date)                                                                                                           \
    X(Rw, int, sub_djlx, Int)                                                                                                              \
    X(Rw, int, sub_dwid, Int)                                                                                                              \
    X(Rw, int, sub_sh, Int)                                                                                                                \
    X(Rw, QDate, sub_shrq, Date)                                                                                                           \
    X(Rw, QString, sub_xflh, Str)                                                                                                          \
    X(Rw, bool, sub_mrpf, Bit)                                                                                                             \
    X(Rw, QString, sub_djbh, Str)                                                                                                          \
    X(Rw, int, sub_xh, Int)                                                                                                                \
    X(Rw, QString, sub_bbfh, Str)                                                                                                          \
    X(Rw, double, sub_blxh, Num)                                                                                                           \
    X(Rw, int, sub_xsddsubid, Int)                                                                                                         \
    X(Rw, double, sub_xh1, Num)                                                                                                            \
    X(Rw, double, sub_xh11, Num)                                                                                                           \
    X(Rw, double, sub_zkl, Num)                                                                                                            \
    X(Rw, QString, sub_cplb, Str)                                                                                                          \
    X(Rw, double, sub_zqdj, Num)                                                                                                           \
    X(Rw, QString, sub_bz1, Str)                                                                                                           \
    X(Rw, int, sub_gysid, Int)                                                                                                             \
    X(Rw, QString, sub_gysmc, Str)                                                                                                         \
    X(Rw, double, sub_gysjg, Num)                                                                                                          \
    X(Rw, double, sub_clcbj, Num)                                                                                                          \
    X(Rw, double, sub_dz, Num)                                                                                                             \
    X(Rw, double, sub_jgf, Num)                                                                                                            \
    /* Loaded, never written: the invoice dialogs' selection mark and the */                                                               \
    /* current stock some screens show beside a line. */                                                                                   \
    X(LoadOnly, bool, sub_chk, Bit)                                                                                                        \
    X(LoadOnly, double, sub_ckcs, Num)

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
    // Tells the line the cost method of `item` (nullopt: no such item) its
    // writer has read already, so that a document's lines cost one look-up
    // each, not one per line.
    void KnowItemCostMethod(int item, const std::optional<QString>& method);
    // Lets the line use a header object the caller holds (and has just
    // written) instead of reading it again; ignored once sub_id differs.
    void UseHeader(Tdbjl* header) { sharedHeader_ = header; }
    // The line's place in its document's grid, from 1, for refusals that
    // name the line ("第 2 行…"); 0 while unknown. The document's save and
    // its LoadLines set it.
    int GridRow() const { return gridRow_; }
    void SetGridRow(int row) { gridRow_ = row; }

    CS_ENTITY_COLUMNS(TDBJLSUB_COLUMNS)
    // Never 0: setting 0 raises "物品编号不能为空!!!" at once.
    void setsub_wpid(int item);

protected:
    void beforeSave() override;

private:
    void roundNumbers();

    Tdbjl* sharedHeader_ = nullptr;
    std::unique_ptr<Tdbjl> header_;
    std::unique_ptr<TJC_WPINFO> item_;
    int gridRow_ = 0;
    int costMethodItem_ = 0;
    std::optional<QString> costMethod_;
};
