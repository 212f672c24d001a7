#include "SequentialRun.h"

#include "Kernels.h"
#include "Tasks.h"

RunState SequentialRunState;

std::string SequentialRun(const ChoiceSource& form, const RunSettings& settings,
                          const SequentialRunHooks& hooks) {
    RunState& state = SequentialRunState;
    ReadChoices(state, form);
    AllocateArrays(state);
    state.Files = ResultFileNames(settings.ResultFolder, SolobenchPrefix);
    const auto begin = [&hooks](std::int32_t taskNumber) {
        if (hooks.TaskBegins) {
            hooks.TaskBegins(taskNumber);
        }
    };

    const double t0 = static_cast<double>(SecondsNow());
    for (std::int32_t k = 1; k <= 3; ++k) {
        begin(k);
        FibonacciTask(state, k);
    }
    for (std::int32_t slot = 1; slot <= 2; ++slot) {
        begin(3 + slot);
        SortTask(state, slot);
    }
    const double t1 = static_cast<double>(SecondsNow());
    const double elapsed = t1 - t0;

    return ElapsedMessage("Czas wykonywania obliczen i zapisu: ", elapsed,
                          settings.DecimalSeparator);
}
