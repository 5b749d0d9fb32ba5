#pragma once
// A company at size for the benchmarks, written with set-based inserts
// rather than through the engine: `items` items in two warehouses and
// `lines` posted lines over the 1,000 days before today, three purchase
// receipts to one delivery, `linesPerDocument` lines each, the deliveries
// after the receipts in the posting sequence. Every line costs 5
// (so every moving average is 5 too); the triggers keep the stock totals; each
// header carries its lines' sum as its total, paid at once. The company is
// consistent: the company check finds nothing in it.
#include "core/db/Tdm.h"

namespace bench {

struct PostedCompany {
    int stores[2] = {0, 0};
};

PostedCompany FillPostedCompany(Tdm& dm, int lines, int items, int linesPerDocument);

} // namespace bench
