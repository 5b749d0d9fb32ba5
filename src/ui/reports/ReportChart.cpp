/*
 * Shows a bar chart in a chart view above two buttons: one opens a landscape print preview that
 * renders the view, the other grabs the view as a PNG file. setBars builds a new chart on each
 * call, with one bar set whose values line up by index with the category labels, and swaps it into
 * the view. labels_ and values_ keep the last inputs for callers to read back. Printing and saving
 * both draw what the view shows at that moment, so they follow the last setBars.
 */
#include "ui/reports/ReportChart.h"

#include "core/frame/Messages.h"

#include <QBarCategoryAxis>
#include <QBarSeries>
#include <QBarSet>
#include <QChart>
#include <QChartView>
#include <QFileDialog>
#include <QHBoxLayout>
#include <QPainter>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QPushButton>
#include <QVBoxLayout>
#include <QValueAxis>

ReportChart::ReportChart(QWidget* parent) : QWidget(parent)
{
    // Starts with an empty chart, so view_->chart() is never null when setBars swaps it out and
    // deletes it.
    view_ = new QChartView(new QChart, this);
    view_->setRenderHint(QPainter::Antialiasing);
    view_->chart()->legend()->hide();
    auto* print = new QPushButton(QStringLiteral("打印图表"), this);
    auto* save = new QPushButton(QStringLiteral("保存图片"), this);
    connect(print, &QPushButton::clicked, this, &ReportChart::print);
    connect(save, &QPushButton::clicked, this, [this] {
        const QString path = QFileDialog::getSaveFileName(this, QStringLiteral("保存图片"), QString(), QStringLiteral("PNG 图片 (*.png)"));
        // An empty path means the dialog was cancelled; only a failed write gives a message.
        if (!path.isEmpty() && !savePng(path))
            cs::messages().info(QStringLiteral("无法写入文件 %1").arg(path), QStringLiteral("提示"));
    });
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(print);
    buttons->addWidget(save);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(view_);
    layout->addLayout(buttons);
}

void ReportChart::setBars(const QString& title, const QStringList& labels, const QVector<double>& values)
{
    labels_ = labels;
    values_ = values;
    auto* chart = new QChart;
    chart->setTitle(title);
    chart->legend()->hide();
    auto* set = new QBarSet(title);
    for (double v : values)
        *set << v;
    auto* series = new QBarSeries;
    series->append(set);
    chart->addSeries(series);
    auto* x = new QBarCategoryAxis;
    x->append(labels);
    chart->addAxis(x, Qt::AlignBottom);
    series->attachAxis(x);
    auto* y = new QValueAxis;
    // Axis labels carry no decimals: 1250.75 shows as 1251.
    y->setLabelFormat(QStringLiteral("%.0f"));
    chart->addAxis(y, Qt::AlignLeft);
    series->attachAxis(y);
    QChart* old = view_->chart();
    view_->setChart(chart);
    // setChart releases the old chart without deleting it, so it is deleted here, only after the
    // view holds the new one.
    delete old;
}

bool ReportChart::savePng(const QString& path) { return view_->grab().save(path, "PNG"); }

void ReportChart::print()
{
    QPrinter printer(QPrinter::HighResolution);
    printer.setPageOrientation(QPageLayout::Landscape);
    QPrintPreviewDialog preview(&printer, this);
    preview.setWindowTitle(QStringLiteral("打印预览"));
    connect(&preview, &QPrintPreviewDialog::paintRequested, this, [this](QPrinter* p) {
        QPainter painter(p);
        // render fits the whole view into the printer's page, keeping its aspect ratio, so the
        // chart fills one landscape page.
        view_->render(&painter);
    });
    preview.exec();
}
