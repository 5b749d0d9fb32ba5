#pragma once
// A bar chart beside a report, for what people look at rather than read:
// amounts per month on the sales and purchase summaries, stock value per
// top-level category on the stock status. It prints and saves as PNG.
#include <QStringList>
#include <QVector>
#include <QWidget>

class QChartView;
class QChart;

class ReportChart : public QWidget {
    Q_OBJECT
public:
    explicit ReportChart(QWidget* parent = nullptr);

    void setBars(const QString& title, const QStringList& labels, const QVector<double>& values);
    QStringList labels() const { return labels_; }
    QVector<double> values() const { return values_; }

    // "保存图片": writes the chart as PNG; false when it cannot be written.
    bool savePng(const QString& path);
    // "打印图表": print preview of the chart on one page.
    void print();
    QChartView* view() const { return view_; }

private:
    QChartView* view_ = nullptr;
    QStringList labels_;
    QVector<double> values_;
};
