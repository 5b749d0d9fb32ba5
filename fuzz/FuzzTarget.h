#pragma once
// A fuzz target: one reader of outside input, run in-process on inputs made
// by a seeded mutation loop (FuzzMain.cpp). A target file builds its target
// and calls fuzz::Main from its main().
//
// An input passes when the reader reads it or refuses it with the program's
// own error (cs::Error). Anything else fails the run and saves the input:
// another exception (std::bad_alloc under the run's memory cap included), a
// crash, or a hang longer than the timeout.
#include <QByteArray>
#include <QList>

#include <functional>

namespace fuzz {

struct Target {
    const char* name;
    // Small valid inputs the mutations start from; called once, after the
    // application object and the scratch folder exist.
    std::function<QList<QByteArray>()> seeds;
    // Reads one input; true when it was read, false when the reader turned it
    // away without an error of its own (a refusal raises cs::Error).
    std::function<bool(const QByteArray&)> run;
    // Words the mutations splice in: markup, keywords, cell references.
    QList<QByteArray> dictionary;
    int maxLength = 64 << 10; // inputs are cut to this many bytes
    bool gui = false;         // needs a QGuiApplication (offscreen)
};

int Main(int argc, char** argv, const Target& target);

// The run's private scratch folder (with a trailing '/'): targets write their
// input files and scratch companies there. It is removed at exit.
QString ScratchDir();

// Writes `bytes` as the file `name` in the scratch folder and returns its path.
QString ScratchFile(const QString& name, const QByteArray& bytes);

} // namespace fuzz
