#pragma once
// The order-side steps that a stock document line triggers. This is the one
// place the posting engine (line saved, deleted, posted, unposted) and the
// repair command of the order query call; which fulfilment operations run
// for which document type is decided here and nowhere else.
class Tdm;

namespace cs {

// A stock document line as the order side sees it.
struct OrderLineLink {
    int documentType = 0;     // sub_djlx of the line: deliveries, purchase receipts, sales returns take part
    int orderId = 0;          // sub_ddid (for a return made from a delivery: the delivery's ID)
    int orderLineId = 0;      // sub_ddsubid
    int salesOrderLineId = 0; // sub_xsddsubid
};

// A line was written (a delivery or purchase receipt with an order): delivered quantity,
// completion (refused for forced orders) and the over-delivery check.
void OrderStepsAfterLineSaved(Tdm& dm, const OrderLineLink& line);
// A line was deleted (a delivery or purchase receipt with an order; the posted counts of
// every type, since a posted document may be deleted without unposting).
void OrderStepsAfterLineDeleted(Tdm& dm, const OrderLineLink& line);
// A line was posted or unposted (deliveries, purchase receipts and sales
// returns with an order; a purchase receipt also when linked to a sales order line through sub_xsddsubid).
void OrderStepsAfterLinePosting(Tdm& dm, const OrderLineLink& line);
// The repair command recomputes the order side of one line (the same three kinds).
void OrderStepsRepairLine(Tdm& dm, const OrderLineLink& line);

} // namespace cs
