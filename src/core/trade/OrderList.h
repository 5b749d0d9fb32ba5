#pragma once
// "订单查找": the orders of both kinds dated within a range, by party name,
// kind and completion state.
#include "core/db/DataSet.h"

#include <QDate>
#include <QString>

class Tdm;

namespace cs {

struct OrderSearch {
    QDate from, to;    // order dates, both included
    QString partyText; // part of the party's name; empty: every party
    int kind = 0;      // 0 every order, else the djlx (cs::OrderKind)
    enum class State { Both, Completed, Open } state = State::Both;
};

// Every xs_dd column with the party's name dw_mc and the warehouse's ck_mc,
// chk (0) for ticking, and the texts the list shows: djzt_c ("是"/"否"),
// djlx_c ("销售订单"/"采购订单"), shzt_c ("已审"/"未审"), rkzt_c
// ("已到货"/"末到货"); by date and ID. "Open" takes orders whose DJZT is
// 0: one never given a state is neither open nor completed, as it always was.
DataSet FindOrders(Tdm& dm, const OrderSearch& search);

} // namespace cs
