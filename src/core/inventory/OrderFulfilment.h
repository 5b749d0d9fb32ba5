#pragma once
// How far an order line has been fulfilled: each operation recounts one
// quantity from the document lines (or purchase order lines) that refer to
// it and writes the line or order back through TXS_DDSUB / TXS_DD, which
// derive the outstanding and effective quantities on every write.
//
// A key that names no row is left alone (a return made from a delivery
// carries the delivery's ID where an order ID would be). The caller owns the
// transaction; OrderEvents.h decides which operations a document event runs.
#include <QString>

class Tdm;

namespace cs {

// Order line n: SUB_FHSL := quantity of all delivery and purchase receipt
// lines against it (fulfilsOrder), posted or not.
void RefreshDelivered(Tdm& dm, int orderLineId);
// Order line n: SUB_THSL := quantity of all sales return lines against it.
void RefreshReturned(Tdm& dm, int orderLineId);
// The same two, counting posted lines only: sub_sjfhsl and sub_sjthsl.
void RefreshApprovedDelivered(Tdm& dm, int orderLineId);
void RefreshApprovedReturned(Tdm& dm, int orderLineId);
// Sales order line n: sub_cgrksl := quantity of posted purchase receipt
// lines bought for it (sub_xsddsubid).
void RefreshPurchaseReceived(Tdm& dm, int salesOrderLineId);
// Sales order line n: sub_cgddsl := ordered quantity of the lines of
// approved purchase orders made for it.
void RefreshPurchaseOrdered(Tdm& dm, int salesOrderLineId);

// What RefreshCompletion does with an order completed by force.
enum class ForcedOrder {
    Refuse,    // raise "此单已经强制完成了!!!" (a document line may not change it)
    LeaveAlone // keep it as it is (the repair command)
};
// Order o: completed ("正常完成") when no line is open any more, open again
// (empty remark) while one is. When the state changes the lines are written
// again, so their effective ordered quantities follow it.
void RefreshCompletion(Tdm& dm, int orderId, ForcedOrder forced);
// Order o: sjdjzt := 1 when no line is open counting posted documents only, else 0.
void RefreshApprovedState(Tdm& dm, int orderId);

// SQL condition (on xs_ddsub columns) of a line that is still open: its
// outstanding quantity is above 0. Quantities are exact to 4 decimals, so
// "above 0" is "at least 0.0001"; comparing against half of that keeps
// SQLite's binary arithmetic (0.3 − 0.1 < 0.2) from opening a closed line.
// `delivered` and `returned` name the columns counted (SUB_FHSL/SUB_THSL or
// the posted-only sub_sjfhsl/sub_sjthsl).
QString OpenLineSql(const QString& delivered = QStringLiteral("SUB_FHSL"), const QString& returned = QStringLiteral("SUB_THSL"));

} // namespace cs
