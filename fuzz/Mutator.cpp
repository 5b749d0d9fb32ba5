#include "Mutator.h"

#include <algorithm>
#include <iterator>

namespace fuzz {
namespace {

// Numbers at and past the limits readers check: the grid's rows and
// columns, 32- and 64-bit overflow, signs, exponents, not-a-number.
const char* const kNumbers[] = {"0",          "-1",         "1048576",   "1048577",   "16384",     "16385",     "2000000000",
                                "2147483647", "2147483648", "4294967296", "99999999999999999999", "-2147483649", "1e308",
                                "1e-320",     "-0",         "nan",        "inf",       "65535",     "65536",     "1.5"};
// Column letters past the last column XFD, and a reference too long for any integer.
const char* const kLetters[] = {"XFD", "XFE", "ZZZZZZ", "AAAAAAAAAAAAAAAAAAAAAAAAAAAAAA", "A"};
const char kBytes[] = {'\0', '\xff', '\x7f', '\x80', '<', '>', '"', '\'', ',', '\t', '\n', '\r', '{', '}', '[', ']', '|', ':', '&', ';'};

bool isDigit(char c) { return c >= '0' && c <= '9'; }
bool isUpper(char c) { return c >= 'A' && c <= 'Z'; }

} // namespace

Mutator::Mutator(std::uint64_t seed, QList<QByteArray> dictionary) : rng_(seed), dictionary_(std::move(dictionary)) {}

QByteArray Mutator::mutate(QByteArray base, const QByteArray& other, int maxLength)
{
    const int times = 1 + int(below(4));
    for (int i = 0; i < times; ++i)
        mutateOnce(base, other, maxLength);
    if (base.size() > maxLength)
        base.truncate(maxLength);
    return base;
}

QByteArray Mutator::word()
{
    if (!dictionary_.isEmpty() && below(2) == 0)
        return dictionary_[qsizetype(below(std::size_t(dictionary_.size())))];
    if (below(2) == 0)
        return kNumbers[below(std::size(kNumbers))];
    return QByteArray(1, kBytes[below(sizeof kBytes)]);
}

qsizetype Mutator::runAround(const QByteArray& data, bool (*in)(char), qsizetype* length)
{
    if (data.isEmpty())
        return -1;
    const qsizetype from = qsizetype(below(std::size_t(data.size())));
    qsizetype at = -1;
    for (qsizetype i = from; i < data.size() && at < 0; ++i)
        if (in(data[i]))
            at = i;
    if (at < 0)
        return -1;
    qsizetype end = at;
    while (end < data.size() && in(data[end]))
        ++end;
    *length = end - at;
    return at;
}

void Mutator::mutateOnce(QByteArray& data, const QByteArray& other, int maxLength)
{
    const auto pos = [&](qsizetype extra = 0) { return qsizetype(below(std::size_t(data.size() + extra))); };
    switch (below(12)) {
    case 0: // flip a bit
        if (!data.isEmpty()) {
            const qsizetype i = pos();
            data[i] = char(data[i] ^ (1 << below(8)));
        }
        break;
    case 1: // set a byte
        if (!data.isEmpty())
            data[pos()] = below(2) ? char(below(256)) : kBytes[below(sizeof kBytes)];
        break;
    case 2: { // insert random bytes
        QByteArray bytes;
        for (std::size_t i = 0, n = 1 + below(8); i < n; ++i)
            bytes += char(below(256));
        data.insert(pos(1), bytes);
        break;
    }
    case 3: // delete a range
        if (!data.isEmpty()) {
            const qsizetype at = pos();
            data.remove(at, qsizetype(1 + below(std::size_t(std::min<qsizetype>(64, data.size() - at)))));
        }
        break;
    case 4: // copy a range elsewhere
        if (!data.isEmpty()) {
            const qsizetype at = pos();
            const QByteArray chunk = data.mid(at, qsizetype(1 + below(256)));
            data.insert(pos(1), chunk);
        }
        break;
    case 5: // splice: this input's head, the other's tail
        if (!other.isEmpty()) {
            const qsizetype cut = pos(1);
            data = data.left(cut) + other.mid(qsizetype(below(std::size_t(other.size()))));
        }
        break;
    case 6: { // a number past the limits in place of one
        qsizetype length = 0;
        const qsizetype at = runAround(data, isDigit, &length);
        const QByteArray number = kNumbers[below(std::size(kNumbers))];
        if (at >= 0)
            data.replace(at, length, number);
        else
            data.insert(pos(1), number);
        break;
    }
    case 7: { // column letters past XFD in place of a reference's letters
        qsizetype length = 0;
        const qsizetype at = runAround(data, isUpper, &length);
        if (at >= 0)
            data.replace(at, length, kLetters[below(std::size(kLetters))]);
        break;
    }
    case 8: // cut short
        data.truncate(pos(1));
        break;
    case 9: // a dictionary word inserted
        data.insert(pos(1), word());
        break;
    case 10: // a dictionary word in place of a range
        if (!data.isEmpty())
            data.replace(pos(), qsizetype(1 + below(16)), word());
        else
            data = word();
        break;
    default: { // a range repeated many times: quadratic work shows as a hang
        if (data.isEmpty())
            break;
        const QByteArray chunk = data.mid(pos(), qsizetype(1 + below(32)));
        const qsizetype room = std::max<qsizetype>(0, maxLength - data.size());
        const qsizetype times = std::min<qsizetype>(qsizetype(1 + below(2000)), room / std::max<qsizetype>(1, chunk.size()));
        data.insert(pos(1), chunk.repeated(times));
        break;
    }
    }
}

} // namespace fuzz
