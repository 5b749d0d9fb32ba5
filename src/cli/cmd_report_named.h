#pragma once
// The named reports of `cangshu-cli report` (see cmd_report_named.cpp).
#include "core/db/ConnectionConfig.h"

#include <QStringList>

namespace cli {

int ListReports();
// `args` are the options after the name, without --db.
int RunNamedReport(const QString& name, QStringList args, const cs::ConnectionConfig& config);

} // namespace cli
