#pragma once
// A message sink for tests: records every message and answers questions from
// a script (No once the script runs out), so nothing blocks on a dialog box.
// Installs itself for its lifetime.
#include "frame/Messages.h"

#include <QList>
#include <QString>
#include <QStringList>

namespace cs::test {

class RecordingSink final : public MessageSink {
public:
    struct Message {
        QString text;
        QString caption;
    };

    RecordingSink() { setMessageSink(this); }
    ~RecordingSink() override { setMessageSink(nullptr); }
    RecordingSink(const RecordingSink&) = delete;
    RecordingSink& operator=(const RecordingSink&) = delete;

    void info(const QString& text, const QString& caption) override { infos.append({text, caption}); }
    bool question(const QString& text, const QString& caption) override
    {
        questions.append({text, caption});
        return !answers.isEmpty() && answers.takeFirst();
    }
    void showWait(const QString& text) override { waits.append(text); }
    void closeWait() override { ++waitsClosed; }

    QList<Message> infos;
    QList<Message> questions;
    QList<bool> answers; // the replies to the next questions, in order
    QStringList waits;
    int waitsClosed = 0;
};

} // namespace cs::test
