// The desktop client: opens the company named in sysfile.ini (creating or
// upgrading its schema), asks for the operator and shows the main window.
#include "app/Screenshots.h"
#include "core/db/ConnectionConfig.h"
#include "core/db/Schema.h"
#include "core/db/Tdm.h"
#include "core/entities/Tkh_yhyinfo.h"
#include "core/base/Errors.h"
#include "core/system/CurrentOperator.h"
#include "core/system/Operators.h"
#include "ui/frame/ChineseFont.h"
#include "ui/frame/ChineseTranslations.h"
#include "ui/frame/DialogMessageSink.h"
#include "ui/frame/TForm1.h"
#include "ui/system/Tfrm_login.h"
#include "ui/widgets/DialogSizing.h"

#include <QApplication>
#include <QTimer>
#include <cstdio>
#include <memory>

namespace {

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

// Test and automation hook: CANGSHU_LOGIN="name" or "name:password" logs that
// operator in without the login dialog (the password is what follows the
// first ':', empty when there is none). A refused login is printed and ends
// the program with status 1. Unset, the login dialog asks.
bool logInFromEnvironment()
{
    const QString login = qEnvironmentVariable("CANGSHU_LOGIN");
    const qsizetype colon = login.indexOf(QLatin1Char(':'));
    const QString name = colon < 0 ? login : login.left(colon);
    const QString password = colon < 0 ? QString() : login.mid(colon + 1);
    std::unique_ptr<Tkh_yhyinfo> op;
    try {
        op = cs::Authenticate(Tdm::current(), name, password);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "%s\n", e.what());
        return false;
    }
    if (!op) {
        std::fprintf(stderr, "CANGSHU_LOGIN: %s\n", qPrintable(QStringLiteral("用户名或密码不正确: ") + name));
        return false;
    }
    cs::SetCurrentOperator(std::move(op));
    return true;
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
    UseChineseFont();
    UseChineseTranslations(app);
    UseDialogSizing(app);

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
    // The operator is loaded on the data module: he goes first, on every way out.
    struct Teardown {
        ~Teardown()
        {
            cs::SetCurrentOperator(nullptr);
            Tdm::setCurrent(nullptr);
        }
    } teardown;

    if (qEnvironmentVariableIsSet("CANGSHU_LOGIN")) {
        if (!logInFromEnvironment())
            return 1;
    } else if (!Tfrm_login::run()) {
        return 0; // closed without logging in
    }

    TForm1 window;
    window.showMaximized();
    if (const QString shots = qEnvironmentVariable("CANGSHU_SCREENSHOT_DIR"); !shots.isEmpty())
        QTimer::singleShot(0, &window, [&window, shots] { TakeScreenshots(window, shots); });
    return app.exec();
}
