#pragma once
// Captures every message and question instead of showing a box; questions
// are answered from a queue (No when it runs dry).
#include "core/frame/Messages.h"

#include <QStringList>
#include <deque>

namespace cs::test {

class MessageRecorder : public MessageSink {
public:
    MessageRecorder() { setMessageSink(this); }
    ~MessageRecorder() override { setMessageSink(nullptr); }

    void info(const QString& text, const QString& caption) override
    {
        infos << text;
        captions << caption;
    }
    bool question(const QString& text, const QString& caption) override
    {
        questions << text;
        captions << caption;
        if (answers.empty())
            return false;
        const bool a = answers.front();
        answers.pop_front();
        return a;
    }
    void showWait(const QString& text) override
    {
        waits << text;
        waitOpen = true;
    }
    void closeWait() override { waitOpen = false; }

    QStringList infos, questions, captions, waits;
    std::deque<bool> answers;
    bool waitOpen = false;
};

} // namespace cs::test
