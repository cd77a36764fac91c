// The saved numbers' texts (general form, 7 digits for a float and 15 for a double, a value lying
// exactly halfway rounded away from zero) beside the standard library's correctly rounded text of
// the same digits, over the same values in the same run: ordinary values, and values lying exactly
// halfway, which take the exact expansion.
#include <benchmark/benchmark.h>

#include <charconv>
#include <cmath>
#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "platform/core/NumberText.h"

namespace {

constexpr size_t kValues = 1024;

// Balances, timings and positions: magnitudes from 1e-3 to 1e9, both signs.
template <class T>
std::vector<T> Ordinary() {
    std::mt19937_64 random(7);
    std::uniform_real_distribution<double> exponent(-3.0, 9.0);
    std::vector<T> values;
    for (size_t i = 0; i < kValues; ++i) values.push_back(static_cast<T>((i % 2 ? -1 : 1) * std::pow(10.0, exponent(random))));
    return values;
}

// Values whose next digit after the last written one is a 5 with nothing after it.
template <class T>
std::vector<T> Halfway() {
    std::vector<T> values;
    const double base = sizeof(T) == 4 ? 85211.125 : 123456789012344.5;
    const double step = sizeof(T) == 4 ? 0.25 : 1.0;
    for (size_t i = 0; i < kValues; ++i) values.push_back(static_cast<T>(base + step * static_cast<double>(i)));
    return values;
}

template <class T>
void Texts(benchmark::State& state, const std::vector<T>& values) {
    size_t bytes = 0;
    for (auto _ : state)
        for (const T value : values) {
            const std::string text = sizeof(T) == 4 ? eng::NumberText::FormatFloat(static_cast<float>(value))
                                                    : eng::NumberText::FormatDouble(static_cast<double>(value));
            bytes += text.size();
            benchmark::DoNotOptimize(text.data());
        }
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations() * values.size()));
    benchmark::DoNotOptimize(bytes);
}

// The baseline: the library's general form with the same number of digits, ties to even.
template <class T>
void Baseline(benchmark::State& state, const std::vector<T>& values) {
    char buffer[64];
    for (auto _ : state)
        for (const T value : values) {
            const auto written = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::general,
                                               sizeof(T) == 4 ? 7 : 15);
            benchmark::DoNotOptimize(written.ptr);
        }
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations() * values.size()));
}

void BM_SavedFloatText(benchmark::State& state) { Texts(state, Ordinary<float>()); }
void BM_SavedDoubleText(benchmark::State& state) { Texts(state, Ordinary<double>()); }
void BM_SavedFloatTextHalfway(benchmark::State& state) { Texts(state, Halfway<float>()); }
void BM_SavedDoubleTextHalfway(benchmark::State& state) { Texts(state, Halfway<double>()); }
void BM_ToCharsFloat(benchmark::State& state) { Baseline(state, Ordinary<float>()); }
void BM_ToCharsDouble(benchmark::State& state) { Baseline(state, Ordinary<double>()); }
void BM_ToCharsFloatHalfway(benchmark::State& state) { Baseline(state, Halfway<float>()); }
void BM_ToCharsDoubleHalfway(benchmark::State& state) { Baseline(state, Halfway<double>()); }

}  // namespace

BENCHMARK(BM_SavedFloatText);
BENCHMARK(BM_ToCharsFloat);
BENCHMARK(BM_SavedDoubleText);
BENCHMARK(BM_ToCharsDouble);
BENCHMARK(BM_SavedFloatTextHalfway);
BENCHMARK(BM_ToCharsFloatHalfway);
BENCHMARK(BM_SavedDoubleTextHalfway);
BENCHMARK(BM_ToCharsDoubleHalfway);
