#pragma once

#include <QString>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <functional>

// A property broken: say which, and crash so libFuzzer keeps the input.
#define FUZZ_CHECK(condition, ...)                                                                 \
    do {                                                                                           \
        if (!(condition)) {                                                                        \
            std::fprintf(stderr, "fuzz: property broken: %s\n", #condition);                       \
            std::fprintf(stderr, __VA_ARGS__);                                                     \
            std::fprintf(stderr, "\n");                                                            \
            std::abort();                                                                          \
        }                                                                                          \
    } while (false)

// Work that grows faster than the text: the text repeated to about 1,000 and
// to 16 times as many characters, each read twice, the faster counted.
// Linear work takes about 16 times as long on the longer text; quadratic work
// 256 times. Only a ratio beyond 64, seen three times over, is a failure, so
// a busy machine does not make one.
inline void checkLinearTime(const QString &text, const std::function<void(const QString &)> &read)
{
    if (text.isEmpty())
        return;
    auto repeated = [&](qsizetype length) {
        QString result;
        while (result.size() < length)
            result += text;
        return result;
    };
    const QString shorter = repeated(1024);
    const QString longer = repeated(16 * shorter.size());
    auto fastest = [&](const QString &t) {
        auto best = std::chrono::steady_clock::duration::max();
        for (int i = 0; i < 2; ++i) {
            const auto start = std::chrono::steady_clock::now();
            read(t);
            best = std::min(best, std::chrono::steady_clock::now() - start);
        }
        return std::chrono::duration<double>(best).count();
    };
    for (int attempt = 0; attempt < 3; ++attempt) {
        const double tShort = fastest(shorter);
        const double tLong = fastest(longer);
        // Below a millisecond the clock says little.
        if (tLong < 1e-3 || tLong <= 64 * tShort)
            return;
        if (attempt == 2)
            FUZZ_CHECK(false, "%.6f s for %lld characters, %.6f s for %lld", tShort,
                       static_cast<long long>(shorter.size()), tLong,
                       static_cast<long long>(longer.size()));
    }
}
