#pragma once
// The mutations of the fuzz loop: bit flips, byte changes, inserts, deletes,
// copies, splices with another input, truncation, dictionary words, and
// numbers and cell references pushed past every limit. Driven by one seeded
// generator, so a seed gives the same inputs on every run.
#include <QByteArray>
#include <QList>

#include <cstdint>
#include <random>

namespace fuzz {

class Mutator {
public:
    Mutator(std::uint64_t seed, QList<QByteArray> dictionary);

    // `base` changed by one to four mutations; `other` is spliced from.
    QByteArray mutate(QByteArray base, const QByteArray& other, int maxLength);
    // A number in [0, n).
    std::size_t below(std::size_t n) { return n == 0 ? 0 : std::size_t(rng_() % n); }

private:
    void mutateOnce(QByteArray& data, const QByteArray& other, int maxLength);
    QByteArray word();
    // The position of a run of bytes `in` holds around a random position; -1 without one.
    qsizetype runAround(const QByteArray& data, bool (*in)(char), qsizetype* length);

    std::mt19937_64 rng_;
    QList<QByteArray> dictionary_;
};

} // namespace fuzz
