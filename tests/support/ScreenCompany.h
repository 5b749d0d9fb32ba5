#pragma once
// The company a screen test runs against: a fresh SQLite database made the
// current one, a MessageRecorder answering the screens' questions, and
// CANGSHU_HOME at a temporary directory for the files the screens write.
#include "core/db/ConnectionConfig.h"
#include "core/db/Tdm.h"
#include "core/system/CurrentOperator.h"
#include "support/CompanyDb.h"
#include "support/MessageRecorder.h"
#include "support/TestOperator.h"

#include <QTemporaryDir>
#include <QTest>
#include <memory>

namespace cs::test {

struct ScreenCompany {
    enum class Login { Nobody, Administrator };

    QTemporaryDir home;
    cs::ConnectionConfig config;
    std::unique_ptr<Tdm> dm;
    std::unique_ptr<MessageRecorder> messages;

    // From initTestCase(): the home directory serves every test of the binary.
    void useHome()
    {
        QVERIFY(home.isValid());
        qputenv("CANGSHU_HOME", home.path().toLocal8Bit());
    }

    // From init(): a company per test.
    void open(Login login)
    {
        config = NewCompanyDatabase(cs::Backend::Sqlite);
        dm = std::make_unique<Tdm>(config);
        Tdm::setCurrent(dm.get());
        messages = std::make_unique<MessageRecorder>();
        if (login == Login::Administrator)
            QVERIFY(LogIn(*dm, QStringLiteral("管理员")));
    }

    // From cleanup(), after the test's own resets.
    void close()
    {
        cs::SetCurrentOperator(nullptr);
        messages.reset();
        Tdm::setCurrent(nullptr);
        dm.reset();
        DropCompanyDatabase(config);
    }
};

} // namespace cs::test
