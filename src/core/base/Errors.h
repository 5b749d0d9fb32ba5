#pragma once
// Errors carry the text the user sees. Rule failures start with "错误:".
#include <QString>
#include <exception>
#include <string>

namespace cs {

// A failure with a display text. Commands roll back and show text() to the user.
class Error : public std::exception {
public:
    explicit Error(QString text) : text_(std::move(text)), utf8_(text_.toStdString()) {}
    const QString& text() const noexcept { return text_; }
    const char* what() const noexcept override { return utf8_.c_str(); }

private:
    QString text_;
    std::string utf8_;
};

// The user has already been told (or chose to stop); the command boundary ends
// the command silently.
class Abort : public std::exception {
public:
    const char* what() const noexcept override { return "abort"; }
};

// Throws Error("错误:" + text).
[[noreturn]] void RaiseError(const QString& text);

} // namespace cs
