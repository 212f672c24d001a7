// Figures for the kernels the benchmark programs time, and for the try-lock the
// demonstration's writers spin on.

#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdint>
#include <limits>
#include <vector>

#include "ReferenceFibonacci.h"
#include "core/Kernels.h"
#include "platform/CriticalSection.h"
#include "platform/PerformanceCounter.h"
#include "platform/ThreadSchedule.h"

namespace {

// 2*F(n+1)-1: the calls one Fibonacci(n) makes.
double CallsFor(int n) {
    double a = 0;
    double b = 1;
    for (int i = 0; i < n + 1; ++i) {
        const double next = a + b;
        a = b;
        b = next;
    }
    return 2 * a - 1;
}

void SetCallCounters(benchmark::State& state, int n) {
    const double calls = CallsFor(n);
    state.counters["calls"] = calls;
    state.counters["per_call"] =
        benchmark::Counter(calls * static_cast<double>(state.iterations()),
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

void BM_Fibonacci(benchmark::State& state) {
    const auto n = static_cast<std::int32_t>(state.range(0));
    for (auto _ : state) {
        benchmark::DoNotOptimize(Fibonacci(n));
    }
    SetCallCounters(state, n);
}
BENCHMARK(BM_Fibonacci)->Arg(15)->Arg(25)->Arg(30)->Unit(benchmark::kMicrosecond);

void BM_ReferenceFibonacci(benchmark::State& state) {
    const auto n = static_cast<unsigned>(state.range(0));
    for (auto _ : state) {
        benchmark::DoNotOptimize(ReferenceFibonacci(n));
    }
    SetCallCounters(state, static_cast<int>(n));
}
BENCHMARK(BM_ReferenceFibonacci)->Arg(15)->Arg(25)->Arg(30)->Unit(benchmark::kMicrosecond);

void BM_FillAndSort(benchmark::State& state) {
    const auto count = static_cast<std::int32_t>(state.range(0));
    std::vector<std::int32_t> values(static_cast<std::size_t>(count));
    for (auto _ : state) {
        FillAndSort(values.data(), count);
        benchmark::ClobberMemory();
    }
    const double comparisons = static_cast<double>(count) * (count - 1) / 2;
    state.counters["comparisons"] = comparisons;
    state.counters["per_comparison"] =
        benchmark::Counter(comparisons * static_cast<double>(state.iterations()),
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_FillAndSort)->Arg(50)->Arg(150)->Arg(450)->Unit(benchmark::kMicrosecond);

void BM_RandomSourceDraw(benchmark::State& state) {
    RandomSource::Seed(1);
    for (auto _ : state) {
        benchmark::DoNotOptimize(RandomSource::Draw());
    }
}
BENCHMARK(BM_RandomSourceDraw);

void BM_SecondsNow(benchmark::State& state) {
    long double smallestStep = std::numeric_limits<long double>::max();
    long double previous = SecondsNow();
    for (auto _ : state) {
        const long double now = SecondsNow();
        if (now > previous && now - previous < smallestStep) {
            smallestStep = now - previous;
        }
        previous = now;
    }
    state.counters["smallest_step_ns"] = static_cast<double>(smallestStep * 1e9L);
}
BENCHMARK(BM_SecondsNow);

// What lockdemo --experiment reads once in every writer's pass, in every way alike.
void BM_PerformanceCounter(benchmark::State& state) {
    for (auto _ : state) {
        benchmark::DoNotOptimize(PerformanceCounter());
    }
}
BENCHMARK(BM_PerformanceCounter);

// What comparebench reads of a task's thread at its start and its end: the time run,
// the time ready and the switches.
void BM_ReadThreadSchedule(benchmark::State& state) {
    for (auto _ : state) {
        benchmark::DoNotOptimize(ReadThreadSchedule());
    }
}
BENCHMARK(BM_ReadThreadSchedule);

// Spinning on the try-lock as the writers do: every failure is another attempt at
// once. Reports the failed attempts per change made.
CriticalSection SpinLock;
std::atomic<std::int64_t> Failures{0};
std::int64_t Changes = 0;  // guarded by SpinLock

void BM_CriticalSectionSpin(benchmark::State& state) {
    if (state.thread_index() == 0) {
        SpinLock.Initialize();
        Failures = 0;
        Changes = 0;
    }
    std::int64_t failures = 0;
    for (auto _ : state) {
        while (!SpinLock.TryEnter()) {
            ++failures;
        }
        ++Changes;
        SpinLock.Leave();
    }
    Failures += failures;
    state.counters["failed_attempts_per_change"] =
        benchmark::Counter(static_cast<double>(failures), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_CriticalSectionSpin)->Threads(1)->Threads(2)->Threads(6)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
