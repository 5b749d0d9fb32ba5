#pragma once
// The commands of cangshu-cli. Each command lives in its own file and adds
// itself to the table in CliCommands.cpp.
#include <QStringList>

namespace cli {

// Exit statuses.
constexpr int kOk = 0;
constexpr int kFailed = 1; // the work itself failed (database, file, rule)
constexpr int kUsage = 2;  // unknown command, bad option or bad URL

struct Command {
    const char* name;
    const char* usage;   // arguments after the name
    const char* summary; // one line for --help
    int (*run)(const QStringList& args);
    const char* details = nullptr; // further lines for "COMMAND --help"
};

const QList<Command>& Commands();

// Prints to stdout / stderr as UTF-8 lines.
void Out(const QString& line);
void Err(const QString& line);

} // namespace cli
