#pragma once
// "调整浮动率": asks for the float rate of a bulk price change. "确定" with
// a text that is no number says "录入浮动率不合法,请重新录入" and stays open.
#include <QDialog>
#include <optional>

class QLineEdit;

class Tfrm_tzfdl : public QDialog {
    Q_OBJECT
public:
    explicit Tfrm_tzfdl(QWidget* parent = nullptr);

    // Shows the dialog; the rate on "确定", nothing on "取消".
    static std::optional<double> ask(QWidget* parent);

    void confirm(); // "确定"
    QLineEdit* rateEdit() const { return rate_; }
    std::optional<double> rate() const { return value_; }

private:
    QLineEdit* rate_ = nullptr;
    std::optional<double> value_;
};
