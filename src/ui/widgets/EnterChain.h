#pragma once
// Enter in one field of a chain moves the focus to the next one; Enter in
// the last field runs `onLast` when given, else does what it always does
// there (a button in the chain last keeps its own Enter). A disabled next
// field cannot take the focus: Enter then leaves it where it is. An editable
// combo box walks on from its line edit too.
#include <QObject>
#include <QVector>
#include <functional>

class QWidget;

class EnterChain : public QObject {
public:
    EnterChain(QObject* owner, QVector<QWidget*> fields, std::function<void()> onLast = {});

    // The fields in the order Enter walks them.
    const QVector<QWidget*>& fields() const { return fields_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QVector<QWidget*> fields_;
    std::function<void()> onLast_;
};
