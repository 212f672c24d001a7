#include "comparebench/figures/MedianInterval.h"

#include <algorithm>
#include <cmath>

double MedianCoverage(int n, int k) {
    // P(Binomial(n, 1/2) < k), the terms C(n, i) / 2^n built one from another in doubles:
    // exact enough for any count of pairs a comparison makes (up to 100).
    double term = std::pow(0.5, n);
    double below = 0;
    for (int i = 0; i < k; ++i) {
        below += term;
        term = term * (n - i) / (i + 1);
    }
    return std::max(1 - 2 * below, 0.0);
}

MedianInterval MedianIntervalOf(std::vector<double> ratios) {
    if (ratios.empty()) {
        return {};
    }
    std::sort(ratios.begin(), ratios.end());
    const int n = static_cast<int>(ratios.size());
    // The coverage falls as k grows: the largest k that still reaches the aim.
    int rank = 1;
    for (int k = 2; 2 * k <= n + 1 && MedianCoverage(n, k) >= AimedConfidence; ++k) {
        rank = k;
    }
    const auto index = static_cast<std::size_t>(rank - 1);
    return {ratios[index], ratios[ratios.size() - 1 - index], MedianCoverage(n, rank), rank};
}

Verdict SideOf(const MedianInterval& interval) {
    if (interval.Confidence <= 0) {
        return Verdict::Undecided;
    }
    if (interval.Low > 1) {
        return Verdict::Faster;
    }
    if (interval.High < 1) {
        return Verdict::Slower;
    }
    return Verdict::Undecided;
}

Verdict VerdictOf(const MedianInterval& interval) {
    // The coverage is exact, a sum of binomial terms: 0.9 itself is no borderline case
    // for the counts a comparison makes, but a rounding below it must not pass.
    return interval.Confidence >= DecidingConfidence - 1e-12 ? SideOf(interval)
                                                             : Verdict::Undecided;
}

std::string VerdictName(Verdict verdict) {
    switch (verdict) {
        case Verdict::Faster:
            return "faster";
        case Verdict::Slower:
            return "slower";
        case Verdict::Undecided:
            break;
    }
    return "undecided";
}

std::string VerdictWord(Verdict verdict) {
    switch (verdict) {
        case Verdict::Faster:
            return "szybsze";
        case Verdict::Slower:
            return "wolniejsze";
        case Verdict::Undecided:
            break;
    }
    return "nierozstrzygnięte";
}

int PairsForAimedConfidence() {
    int n = 1;
    while (MedianCoverage(n, 1) < AimedConfidence) {
        ++n;
    }
    return n;
}

int PairsForDecidingConfidence() {
    int n = 1;
    while (MedianCoverage(n, 1) < DecidingConfidence) {
        ++n;
    }
    return n;
}

int PairsToDecide(const MedianInterval& interval, double medianRatio, int pairs) {
    const double reach = std::abs(medianRatio - 1);
    if (reach <= 0) {
        return 0;
    }
    const double halfWidth =
        std::max(medianRatio - interval.Low, interval.High - medianRatio) + 1e-12;
    const double needed = std::ceil(static_cast<double>(std::max(pairs, 1)) * (halfWidth / reach) *
                                    (halfWidth / reach));
    return std::max(
        {static_cast<int>(std::min(needed, 1e6)), PairsForAimedConfidence(), pairs + 1});
}
