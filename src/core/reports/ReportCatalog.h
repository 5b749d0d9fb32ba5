#pragma once
// The declarations of each report family; Reports.cpp lists them all.
#include "core/reports/ReportDef.h"

namespace cs::reports {

QVector<ReportDef> StockReports();
QVector<ReportDef> MovementReports();
QVector<ReportDef> PurchaseOrderReports();
QVector<ReportDef> SalesOrderReports();

} // namespace cs::reports
