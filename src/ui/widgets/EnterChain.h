#pragma once
// Enter in one field of a chain moves the focus to the next one; Enter in
// the last field runs `onLast` when given.
#include <QObject>
#include <QVector>
#include <functional>

class QWidget;

class EnterChain : public QObject {
public:
    EnterChain(QObject* owner, QVector<QWidget*> fields, std::function<void()> onLast = {});

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QVector<QWidget*> fields_;
    std::function<void()> onLast_;
};
