/*
 * Builds the navigation page from a static table as a tab widget with tabs on the left, one page
 * per business area. Each page lays out the area's document buttons in a grid three columns wide.
 * When the area has links, the page adds a box of flat, underlined buttons styled as links. Every
 * button and link is bound through BindCommand to the command name that commandOf derives. The
 * custom tab bar fixes the tab size and draws the captions horizontally.
 */
#include "ui/frame/NavigationPage.h"

#include "ui/frame/Commands.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QStyleOptionTab>
#include <QStylePainter>
#include <QTabBar>
#include <QTabWidget>
#include <QVBoxLayout>
#include <QVector>

namespace {

struct Entry {
    const char* text;
    const char* command; // nullptr: "导航:" + text
    // A hidden entry is bound but not shown; areaPage applies this only to buttons, not to links.
    bool hidden = false;
};

struct Area {
    const char* title;
    // Document buttons, placed three to a row.
    QVector<Entry> buttons;
    // Report links; an empty list leaves out the whole 报表 box, as for 基础管理.
    QVector<Entry> links;
};

// Where a navigation entry opens the same screen as a menu entry it runs the
// menu's command; the two 未开票汇总表 and 往来账款对账单 links differ by area.
const QVector<Area>& areaTable()
{
    static const QVector<Area> areas = {
        {"销售管理",
         {{"销售订单", "销售订单"},
          {"销售单", "销售单录入"},
          {"销售开票", "销售开票"},
          {"销售退货单", "销售退货单"},
          {"销售收款单", "销售收款单"},
          {"客户价格查找", nullptr}},
         {{"销售订单查找", "订单商品查找"},
          {"客户销售订单汇总表", nullptr},
          {"销售订单物品汇总表", nullptr},
          {"未发货销售物品汇总表", nullptr},
          {"发出销售物品汇总表", nullptr},
          {"客户销售物品汇总表", nullptr},
          {"未开票汇总表", "销售开票汇总表"},
          {"应收账款汇总表", nullptr},
          {"往来账款对账单", "销售对账单"},
          {"客户销售月汇总表", nullptr},
          {"销售出库汇总表", "销售发货汇总表"},
          {"按销售员明细表", nullptr}}},
        {"采购管理",
         {{"采购订单", "采购订单"},
          {"采购进货单", "采购入库单"},
          {"进货退货单", "采购退货单"},
          {"采购开票", "采购开票"},
          {"采购付款单", "采购付款单"},
          {"采购计划", "采购计划", true}},
         {{"采购订单查找", nullptr},
          {"采购订单未到供应商汇总", nullptr},
          {"采购订单未到货汇总表", nullptr},
          {"超期采购订单", nullptr},
          {"采购进货单物品汇总表", "采购入库汇总表"},
          {"采购进货单客户汇总表", nullptr},
          {"未开票汇总表", "进项发票汇总表"},
          {"往来账款对账单", "采购对账单"},
          {"应付账款汇总表", nullptr}}},
        {"仓库管理",
         {{"入库单", "入库单"},
          {"报溢单", "报溢单"},
          {"出库单", "出库单"},
          {"报损单", "报损单"},
          {"生产入库", "导航:生产完工入库"},
          {"库存缺料表", nullptr}},
         {{"出入库物品汇总表", nullptr},
          {"库存状况表", "库存状况表"},
          {"全能进销存报表", nullptr},
          {"虚拟库存状况表", nullptr},
          {"报损、报溢单汇总表", nullptr},
          {"其他入库汇总表", nullptr}}},
        {"财务管理", {{"付款单", "采购付款单"}, {"收款单", "销售收款单"}, {"提现或转账", "提现或转账"}}, {{"银行现金记账表", nullptr}}},
        {"基础管理",
         {{"物品资料", "物品资料"}, {"客户资料", "客户资料"}, {"供应商资料", "供应商资料"}, {"基本资料", nullptr}, {"重置字段", nullptr}},
         {}},
    };
    return areas;
}

// "客户价格查找" with no command runs "导航:客户价格查找". An explicit command, even one starting with "导航:"
// like 生产入库's, is used as given.
QString commandOf(const Entry& e) { return e.command ? QString::fromUtf8(e.command) : QStringLiteral("导航:") + QString::fromUtf8(e.text); }

// Tabs on the left with their captions written across, as wide as a
// four-character area name needs.
class SideTabBar : public QTabBar {
public:
    using QTabBar::QTabBar;

protected:
    // Every tab gets the same 100×30 size whatever its text, so the column of tabs has a fixed
    // width.
    QSize tabSizeHint(int) const override { return {100, 30}; }
    void paintEvent(QPaintEvent*) override
    {
        QStylePainter painter(this);
        for (int i = 0; i < count(); ++i) {
            QStyleOptionTab option;
            initStyleOption(&option, i);
            painter.drawControl(QStyle::CE_TabBarTabShape, option);
            // The text is drawn unrotated and centred over the tab shape, greyed through the
            // enabled state.
            painter.drawItemText(option.rect, Qt::AlignCenter, option.palette, option.state & QStyle::State_Enabled, option.text,
                                 QPalette::WindowText);
        }
    }
};

class SideTabWidget : public QTabWidget {
public:
    explicit SideTabWidget(QWidget* parent) : QTabWidget(parent)
    {
        setTabBar(new SideTabBar(this));
        // setTabBar runs in the constructor, before any tab exists, as QTabWidget requires.
        setTabPosition(QTabWidget::West);
    }
};

QWidget* areaPage(const Area& area)
{
    // Created without a parent; addTab in the NavigationPage constructor makes the tab widget its
    // owner.
    auto* page = new QWidget;
    auto* buttons = new QGridLayout;
    int n = 0;
    // A hidden button is still created and bound, but it skips the grid and leaves n unchanged, so
    // the visible buttons stay packed. Without 采购计划, the five other 采购管理 buttons fill (0,0) to
    // (1,1).
    for (const Entry& e : area.buttons) {
        auto* b = new QPushButton(QString::fromUtf8(e.text), page);
        b->setMinimumSize(120, 48);
        cs::BindCommand(b, commandOf(e));
        if (e.hidden) {
            b->setVisible(false);
            continue;
        }
        buttons->addWidget(b, n / 3, n % 3);
        ++n;
    }
    auto* left = new QVBoxLayout;
    left->addLayout(buttons);
    // The stretch keeps the grid at the top of the page.
    left->addStretch();

    auto* layout = new QHBoxLayout(page);
    // The button column takes the spare width, and the link box keeps its 220-pixel minimum.
    layout->addLayout(left, 1);
    if (!area.links.isEmpty()) {
        auto* box = new QGroupBox(QStringLiteral("报表"), page);
        auto* links = new QVBoxLayout(box);
        for (const Entry& e : area.links) {
            auto* link = new QPushButton(QString::fromUtf8(e.text), box);
            link->setFlat(true);
            link->setCursor(Qt::PointingHandCursor);
            // A disabled link is drawn in the mid palette colour.
            link->setStyleSheet(QStringLiteral("QPushButton { text-align: left; border: none; color: palette(link); }"
                                               "QPushButton:disabled { color: palette(mid); }"));
            QFont f = link->font();
            f.setUnderline(true);
            link->setFont(f);
            cs::BindCommand(link, commandOf(e));
            links->addWidget(link);
        }
        links->addStretch();
        box->setMinimumWidth(220);
        layout->addWidget(box);
    }
    return page;
}

} // namespace

NavigationPage::NavigationPage(QWidget* parent) : QWidget(parent)
{
    areas_ = new SideTabWidget(this);
    for (const Area& area : areaTable())
        areas_->addTab(areaPage(area), QString::fromUtf8(area.title));
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(areas_);
}
