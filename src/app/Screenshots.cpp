#include "app/Screenshots.h"

#include "core/db/Sql.h"
#include "core/db/Tdm.h"
#include "core/frame/DocType.h"
#include "ui/document/OpenDocument.h"
#include "ui/frame/Commands.h"
#include "ui/frame/TForm1.h"
#include "ui/reports/ReportScreen.h"
#include "ui/system/Tfrm_yhqx.h"

#include <QApplication>
#include <QDir>
#include <QPainter>
#include <QPixmap>
#include <QTimer>
#include <cstdio>

namespace {

const QSize kScreen(1366, 768);

// Lets layouts, first-show sizing and paints settle.
void settle()
{
    for (int i = 0; i < 5; ++i)
        QApplication::processEvents();
}

bool save(const QPixmap& shot, const QString& dir, const char* name)
{
    const QString path = QDir(dir).filePath(QString::fromLatin1(name));
    if (shot.save(path))
        return true;
    std::fprintf(stderr, "CANGSHU_SCREENSHOT_DIR: cannot write %s\n", qPrintable(path));
    return false;
}

// The main window with a dialog over its middle, as the screen shows them.
QPixmap over(TForm1& window, QWidget& dialog)
{
    QPixmap shot = window.grab();
    QPainter p(&shot);
    const QPixmap front = dialog.grab();
    p.drawPixmap((shot.width() - front.width()) / 2, (shot.height() - front.height()) / 2, front);
    return shot;
}

// Opens a report screen by its command and runs "查找" over the whole
// history of the demo company (the screen's own period would be this month).
QPixmap report(TForm1& window, const QString& command)
{
    cs::RunCommand(command, &window);
    settle();
    const QList<ReportScreen*> screens = window.findChildren<ReportScreen*>();
    if (!screens.isEmpty()) {
        ReportScreen* screen = screens.last();
        cs::ReportParams p = screen->params();
        p.from = p.from.addYears(-3);
        screen->setParams(p);
        screen->find();
        settle();
    }
    return window.grab();
}

} // namespace

void TakeScreenshots(TForm1& window, const QString& dir)
{
    QDir().mkpath(dir);
    window.showNormal();
    window.resize(kScreen);
    settle();
    Tdm& dm = Tdm::current();
    bool ok = true;

    // A delivery with its lines: the last one of the history, for viewing (a tab).
    const int delivery
        = cs::Scalar(dm, QStringLiteral("select max(ID) from dbjl where DJLX = ? and sh = 1"), {cs::code(cs::DocType::SalesDelivery)})
              .toInt();
    QTimer::singleShot(0, [&] { cs::OpenDocument(cs::code(cs::DocType::SalesDelivery), delivery, cs::kViewMode); });
    settle();
    ok = save(window.grab(), dir, "delivery.png") && ok;

    cs::RunCommand(QStringLiteral("物品资料"), &window);
    settle();
    ok = save(window.grab(), dir, "items.png") && ok;

    const int clerk = cs::Scalar(dm, QStringLiteral("select autoid from kh_yhyinfo where kh_xm = ?"), {QStringLiteral("王小明")}).toInt();
    Tfrm_yhqx rights(clerk, &window);
    rights.show();
    settle();
    ok = save(over(window, rights), dir, "rights.png") && ok;
    rights.close();

    ok = save(report(window, QStringLiteral("订单商品查找")), dir, "order_search.png") && ok;
    ok = save(report(window, QStringLiteral("导航:采购订单未到供应商汇总")), dir, "purchase_outstanding.png") && ok;

    // The company check over the demo company: nothing found.
    cs::RunCommand(QStringLiteral("数据检查"), &window);
    settle();
    ok = save(window.grab(), dir, "company_check.png") && ok;
    QCoreApplication::exit(ok ? 0 : 1);
}
