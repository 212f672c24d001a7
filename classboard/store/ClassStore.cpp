#include "classboard/store/ClassStore.h"

#include <algorithm>

std::vector<StoredRun> ClassStore::RunsWithIds(std::int64_t classId,
                                               const std::vector<std::int64_t>& ids) {
    std::vector<StoredRun> runs = Runs(classId);
    std::erase_if(runs, [&ids](const StoredRun& run) {
        return std::find(ids.begin(), ids.end(), run.Id) == ids.end();
    });
    return runs;
}

// A store of one board counts nothing: its board counts wrong codes in its own memory.
std::optional<int> ClassStore::CodeTried(const std::string&, bool, int, int) {
    return std::nullopt;
}
