#pragma once
// Sums money and quantities exactly. Values are taken at the stored precision
// of 4 decimals and added as whole 1/10000 units, so a long column adds up the
// way the stored numbers read, without the drift of adding doubles.
#include <QVariant>
#include <QtGlobal>

namespace cs {

class ExactSum {
public:
    // Null, blank and non-numeric values add nothing.
    void add(const QVariant& value);
    double value() const { return double(units_) / 10000.0; }

private:
    qint64 units_ = 0;
};

} // namespace cs
