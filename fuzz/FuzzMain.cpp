// The fuzz loop: seeds first, then mutations of seeds and of inputs that
// were read, until the time or run budget is spent. A crash, an exception
// other than cs::Error or a hang saves the input under the crash folder and
// ends the run with status 1.
//
//   fuzz_<name> [--seconds N] [--runs N] [--seed N] [--timeout S]
//               [--memory-mb N] [--crashes DIR] [FILE...]
//
// FILEs are run once each instead (to replay a saved input).
#include "FuzzTarget.h"
#include "Mutator.h"

#include "core/base/Errors.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QTemporaryDir>

#include <atomic>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <memory>
#include <sys/resource.h>
#include <stdexcept>
#include <thread>
#include <typeinfo>
#include <unistd.h>
#include <vector>

namespace fuzz {
namespace {

using Clock = std::chrono::steady_clock;

// Filled by parse from the command line; anything not given keeps these defaults. seconds limits
// the mutation loop only when runs is 0, and a memoryMb of 0 or less sets no address-space limit.
struct Options {
    double seconds = 10;
    long long runs = 0; // 0: until the time is spent
    std::uint64_t seed = 1;
    double timeout = 5;
    long long memoryMb = 2048;
    QString crashes = QStringLiteral("fuzz-crashes");
    QStringList files;
};

// What the signal handler and the watchdog need, set before each input.
int g_report = 2;                 // a copy of standard error: targets may silence fd 2
const char* g_name = "";          // the target's name
// Filled in by Runner::run before the target is called, so the signal handler only reads a ready
// buffer; a longer path is cut to 4095 bytes.
char g_savePath[4096];            // where the current input goes when it fails
// Points into the QByteArray given to Runner::run, so it only means something while that call is
// running.
std::atomic<const char*> g_input; // the current input
std::atomic<qsizetype> g_size{0};
// Runner::run sets this just before calling the target and clears it right after, so time spent
// between inputs never counts towards a hang.
std::atomic<long long> g_startedNs{0}; // 0: no input running
double g_timeout = 5;

// Uses write(2) on g_report rather than stdio so the signal handler can call it; a short or failed
// write is ignored.
void say(const char* text) { [[maybe_unused]] auto n = ::write(g_report, text, std::strlen(text)); }

// Async-signal-safe: only open/write/close.
void saveCurrent()
{
    // O_TRUNC: the name comes from the input's hash, so a second failure on the same input
    // overwrites the earlier file.
    const int fd = ::open(g_savePath, O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (fd < 0)
        return;
    const char* data = g_input.load();
    // Loops because write may take fewer bytes than asked; a null pointer, or a write returning 0
    // or -1, stops the copy early.
    for (qsizetype done = 0, size = g_size.load(); data && done < size;) {
        const ssize_t n = ::write(fd, data + done, size_t(size - done));
        if (n <= 0)
            break;
        done += n;
    }
    ::close(fd);
}

// Shared by the signal handler, the watchdog thread and the exception catches in Runner::run.
// _exit runs no destructors or atexit handlers, so the QTemporaryDir in Main is not removed on
// this path.
void failNow(const char* what)
{
    saveCurrent();
    say("fuzz ");
    say(g_name);
    say(": ");
    say(what);
    say("; the input is saved as ");
    say(g_savePath);
    say("\n");
    ::_exit(1);
}

void onSignal(int sig)
{
    // Any signal not named before is reported as SIGILL, the one remaining signal installHandlers
    // registers.
    failNow(sig == SIGSEGV ? "crash (SIGSEGV)"
            : sig == SIGABRT ? "crash (SIGABRT)"
            : sig == SIGBUS  ? "crash (SIGBUS)"
            : sig == SIGFPE  ? "crash (SIGFPE)"
                             : "crash (SIGILL)");
}

void installHandlers()
{
    static std::vector<char> altStack(1 << 16); // a stack overflow still reaches the handler
    stack_t ss{};
    ss.ss_sp = altStack.data();
    ss.ss_size = altStack.size();
    // The SA_ONSTACK flag below only takes effect with this stack registered, and sigaltstack
    // registers it for the calling thread alone.
    sigaltstack(&ss, nullptr);
    struct sigaction sa {};
    sa.sa_handler = onSignal;
    // The handler never returns, because failNow ends the process, so the handler does not need
    // resetting.
    sa.sa_flags = SA_ONSTACK;
    for (int sig : {SIGSEGV, SIGABRT, SIGBUS, SIGFPE, SIGILL})
        sigaction(sig, &sa, nullptr);
}

// Uses the same steady clock as the loop's budget, so changes to the wall clock do not trip the
// watchdog.
long long nowNs() { return std::chrono::duration_cast<std::chrono::nanoseconds>(Clock::now().time_since_epoch()).count(); }

void watchdog()
{
    // Polling every 100 ms means a hang is reported between the timeout and about 0.1 s later:
    // with --timeout 5, somewhere from 5.0 to 5.1 s.
    for (;;) {
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
        const long long started = g_startedNs.load();
        if (started != 0 && double(nowNs() - started) / 1e9 > g_timeout)
            failNow("hang (an input ran longer than the timeout)");
    }
}

bool parse(int argc, char** argv, Options* o)
{
    // An option given last with no value, or any unknown argument starting with "--", returns
    // false and Main prints the usage. Values go through atof, atoll and strtoull, so text that is
    // not a number becomes 0; for --runs that means the time budget applies.
    for (int i = 1; i < argc; ++i) {
        const QString a = QString::fromLocal8Bit(argv[i]);
        const bool hasValue = i + 1 < argc;
        if (a == QLatin1String("--seconds") && hasValue)
            o->seconds = std::atof(argv[++i]);
        else if (a == QLatin1String("--runs") && hasValue)
            o->runs = std::atoll(argv[++i]);
        else if (a == QLatin1String("--seed") && hasValue)
            o->seed = std::strtoull(argv[++i], nullptr, 10);
        else if (a == QLatin1String("--timeout") && hasValue)
            o->timeout = std::atof(argv[++i]);
        else if (a == QLatin1String("--memory-mb") && hasValue)
            o->memoryMb = std::atoll(argv[++i]);
        else if (a == QLatin1String("--crashes") && hasValue)
            o->crashes = QString::fromLocal8Bit(argv[++i]);
        else if (a.startsWith(QLatin1String("--")))
            return false;
        else
            o->files << a;
    }
    return true;
}

// Set once in Main, before any target code runs; ScratchDir and ScratchFile read it.
QString g_scratch;

// Counts runs, reads and cs::Error refusals. An input that ends any other way never gets back
// here, because failNow exits.
class Runner {
public:
    Runner(const Target& target, const Options& options) : target_(target), options_(options) {}

    // Runs one input; true when it was read.
    bool run(const QByteArray& input)
    {
        // The save path is the crashes folder, the target name and the first 16 hex digits of the
        // input's SHA-1, for example fuzz-crashes/csv- followed by those digits; equal inputs map
        // to the same file.
        const QByteArray name = QStringLiteral("%1/%2-%3")
                                    .arg(options_.crashes, QString::fromUtf8(target_.name),
                                         QString::fromLatin1(QCryptographicHash::hash(input, QCryptographicHash::Sha1).toHex().left(16)))
                                    .toLocal8Bit();
        std::snprintf(g_savePath, sizeof g_savePath, "%s", name.constData());
        g_input = input.constData();
        g_size = input.size();
        g_startedNs = nowNs();
        bool read = false;
        try {
            // A target that returns false still counts as a run, but not as read.
            read = target_.run(input);
        } catch (const cs::Error&) {
            ++refused_;
        } catch (const std::exception& e) {
            failNow((QByteArray("exception ") + typeid(e).name() + ": " + e.what()).constData());
        } catch (...) {
            failNow("an exception of an unknown type");
        }
        g_startedNs = 0;
        ++runs_;
        if (read)
            ++read_;
        return read;
    }
    long long runs() const { return runs_; }
    long long read() const { return read_; }
    long long refused() const { return refused_; }

private:
    const Target& target_;
    const Options& options_;
    long long runs_ = 0, read_ = 0, refused_ = 0;
};

// A replay file that cannot be opened ends the program with status 2 at once, and the files after
// it are not run.
QByteArray fileBytes(const QString& path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) {
        std::fprintf(stderr, "fuzz: cannot read %s\n", qPrintable(path));
        std::exit(2);
    }
    return f.readAll();
}

} // namespace

QString ScratchDir() { return g_scratch; }

// Truncates any earlier file of the same name, so each input replaces the last one. A failed open
// or short write throws std::runtime_error, which Runner::run treats as a failure, not a refusal.
QString ScratchFile(const QString& name, const QByteArray& bytes)
{
    const QString path = g_scratch + name;
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate) || f.write(bytes) != bytes.size())
        throw std::runtime_error("the fuzz scratch file cannot be written");
    return path;
}

int Main(int argc, char** argv, const Target& target)
{
    Options options;
    if (!parse(argc, argv, &options)) {
        std::fprintf(stderr,
                     "usage: %s [--seconds N] [--runs N] [--seed N] [--timeout S] [--memory-mb N] [--crashes DIR] [FILE...]\n",
                     argv[0]);
        return 2;
    }
    // Duplicated before any target code runs, so a target that points fd 2 at /dev/null still
    // leaves the reports visible.
    g_report = ::dup(2);
    g_name = target.name;
    g_timeout = options.timeout;
    if (options.memoryMb > 0) {
        // Megabytes become bytes by shifting 20 bits, so 2048 gives 2147483648. The soft and hard
        // limits are equal.
        const rlimit limit{rlim_t(options.memoryMb) << 20, rlim_t(options.memoryMb) << 20};
        setrlimit(RLIMIT_AS, &limit);
    }
    // Removed when Main returns normally; targets reach it through ScratchDir.
    QTemporaryDir scratch;
    if (!scratch.isValid())
        return 2;
    g_scratch = scratch.path() + QLatin1Char('/');
    // Set before the application object is built and the seeds are made, so both see the scratch
    // home.
    qputenv("CANGSHU_HOME", QFile::encodeName(g_scratch + QStringLiteral("home")));
    QDir().mkpath(g_scratch + QStringLiteral("home"));
    // A platform already chosen in the environment is kept.
    if (target.gui && qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    std::unique_ptr<QCoreApplication> app;
    if (target.gui)
        app = std::make_unique<QGuiApplication>(argc, argv);
    else
        app = std::make_unique<QCoreApplication>(argc, argv);
    QDir().mkpath(options.crashes);

    // Installed after setup and before the first input is made or run.
    installHandlers();
    std::thread(watchdog).detach();
    Runner runner(target, options);

    if (!options.files.isEmpty()) {
        for (const QString& file : options.files)
            runner.run(fileBytes(file));
        // Reaching this line means every file passed, since any failure exits inside runner.run.
        dprintf(g_report, "fuzz %s: %lld saved inputs passed\n", target.name, runner.runs());
        return 0;
    }

    QList<QByteArray> pool;
    try {
        // A seed failure ends with status 2 and nothing is saved; only cs::Error and
        // std::exception are caught here.
        pool = target.seeds();
    } catch (const cs::Error& e) {
        dprintf(g_report, "fuzz %s: the seeds cannot be made: %s\n", target.name, qPrintable(e.text()));
        return 2;
    } catch (const std::exception& e) {
        dprintf(g_report, "fuzz %s: the seeds cannot be made: %s\n", target.name, e.what());
        return 2;
    }
    const qsizetype seedCount = pool.size();
    // Every seed runs once without mutation and counts towards --runs.
    for (const QByteArray& seed : QList<QByteArray>(pool))
        runner.run(seed);
    Mutator mutator(options.seed, target.dictionary);
    const auto started = Clock::now();
    const auto spent = [&] { return std::chrono::duration<double>(Clock::now() - started).count(); };
    // With --runs 100 and 5 seeds, 95 mutated inputs follow and the time is ignored; with --runs
    // 0, inputs run until --seconds has passed since the seeds finished.
    while ((options.runs == 0 || runner.runs() < options.runs) && (options.runs > 0 || spent() < options.seconds)) {
        const QByteArray& base = pool[qsizetype(mutator.below(std::size_t(pool.size())))];
        const QByteArray& other = pool[qsizetype(mutator.below(std::size_t(pool.size())))];
        // mutate takes base by value, so entries in the pool are never changed; base and other may
        // be the same entry.
        const QByteArray input = mutator.mutate(base, other, target.maxLength);
        // Inputs that still read are kept to mutate further: they reach deeper than refused ones.
        if (runner.run(input) && pool.size() < seedCount + 512)
            pool.append(input);
    }
    dprintf(g_report, "fuzz %s: %lld inputs in %.1f s (seed %llu): %lld read, %lld refused, none failed\n", target.name,
                 runner.runs(), spent(), static_cast<unsigned long long>(options.seed), runner.read(), runner.refused());
    return 0;
}

} // namespace fuzz
