#pragma once
// The desktop's message sink: modal message boxes for info and questions and a
// small non-modal window for "please wait".
#include "core/frame/Messages.h"

#include <QPointer>

class QWidget;
class QLabel;

namespace cs {

class DialogMessageSink final : public MessageSink {
public:
    DialogMessageSink() = default;
    ~DialogMessageSink() override;

    void info(const QString& text, const QString& caption) override;
    bool question(const QString& text, const QString& caption) override;
    void showWait(const QString& text) override;
    void closeWait() override;

private:
    // The window goes away with its parent or on closeWait, whichever comes first.
    QPointer<QWidget> wait_;
    QPointer<QLabel> waitLabel_;
};

} // namespace cs
