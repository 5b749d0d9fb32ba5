#pragma once
// An amount in Chinese capital figures for printed documents:
// 1204.06 → 壹仟贰佰零肆元零陆分, 0.5 → 伍角整, 0 → 整.
#include <QString>

// Rounds to fen (half away from zero). Raises "错误:..." for a negative amount
// or one of 10^12 or more.
QString CapitalAmount(double amount);
