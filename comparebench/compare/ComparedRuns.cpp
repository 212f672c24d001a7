#include "comparebench/compare/ComparedRuns.h"

#include <cmath>

namespace {

bool SameChoices(const Choices& a, const Choices& b) {
    return a.Terms == b.Terms && a.Sizes == b.Sizes;
}

}  // namespace

ComparedRuns CompareRuns(const std::vector<NamedRun>& runs) {
    ComparedRuns compared;
    compared.Differences.resize(runs.size());
    compared.IsClass = runs.size() >= ClassSize;
    for (std::size_t i = 1; i < runs.size(); ++i) {
        std::optional<FileDifference>& difference = compared.Differences[i];
        difference = DifferenceOf(runs[0].Run, runs[i].Run);
        compared.OtherChoices =
            compared.OtherChoices || !SameChoices(runs[i].Run.Choices, runs[0].Run.Choices);
        if (difference && difference->Threaded.None()) {
            ++compared.NoDifference;
        } else if (difference) {
            ++compared.MainCauses[static_cast<std::size_t>(difference->Threaded.MainCause)];
        } else {
            ++compared.OfOtherChoices;
        }
    }
    return compared;
}

bool OverTheBound(const Figures& figures, int decimals) {
    const double scale = std::pow(10.0, decimals);
    return std::round(100 * figures.Efficiency * scale) > 100 * scale;
}
