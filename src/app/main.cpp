// The desktop client: opens the company named in sysfile.ini (creating or
// upgrading its schema) and shows the main window.
#include "db/ConnectionConfig.h"
#include "db/Schema.h"
#include "db/Tdm.h"
#include "frame/DialogMessageSink.h"
#include "frame/Errors.h"
#include "frame/TForm1.h"

#include <QApplication>
#include <QFont>
#include <QFontDatabase>
#include <QTimer>
#include <cstdio>
#include <memory>

namespace {

void useChineseFont()
{
    const QString family = QStringLiteral("Noto Sans CJK SC");
    if (QFontDatabase::families().contains(family)) {
        // Keep the platform's size, whether it is given in points or pixels.
        QFont font = QApplication::font();
        font.setFamily(family);
        QApplication::setFont(font);
    }
}

// Test and automation hook: CANGSHU_QUIT_AFTER_MS=n leaves the event loop
// after n milliseconds, so a smoke test can start the client unattended and
// see it end by itself. exit() rather than quit(): it also ends the loop of a
// message box shown before the main loop runs (a database that will not open).
void armQuitTimer(QApplication& app)
{
    bool ok = false;
    const int ms = qEnvironmentVariableIntValue("CANGSHU_QUIT_AFTER_MS", &ok);
    if (ok && ms >= 0)
        QTimer::singleShot(ms, &app, [] { QCoreApplication::exit(0); });
}

std::unique_ptr<Tdm> openCompany()
{
    try {
        return cs::OpenCompany(cs::ConnectionFromIni(cs::SysfileIniPath()));
    } catch (const cs::Error& e) {
        std::fprintf(stderr, "%s\n", qPrintable(e.text()));
        cs::messages().info(e.text(), QStringLiteral("提示"));
    } catch (const std::exception& e) {
        std::fprintf(stderr, "%s\n", e.what());
        cs::messages().info(QString::fromLocal8Bit(e.what()), QStringLiteral("提示"));
    }
    return nullptr;
}

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("cangshu"));
    useChineseFont();

    cs::DialogMessageSink sink;
    cs::setMessageSink(&sink);
    struct SinkReset {
        ~SinkReset() { cs::setMessageSink(nullptr); }
    } sinkReset;
    armQuitTimer(app);

    std::unique_ptr<Tdm> dm = openCompany();
    if (!dm)
        return 1;
    Tdm::setCurrent(dm.get());

    int status = 0;
    {
        TForm1 window;
        window.showMaximized();
        status = app.exec();
    }
    Tdm::setCurrent(nullptr);
    dm.reset();
    return status;
}
