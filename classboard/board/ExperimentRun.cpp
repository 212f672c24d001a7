/*
 * Reads one experiment from JSON and accepts it only if its numbers agree with each other.
 * ReadExperimentRun checks the format and the four ways in order, and WayOf recomputes each way's
 * sums, rate and fairness from the counts. The helpers below them throw a Refusal at the first
 * thing that does not fit, and ReadExperimentRun turns it into the returned phrase, so a partly
 * read run never gets out.
 */
#include "classboard/board/ExperimentRun.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <nlohmann/json.hpp>

namespace {

using Json = nlohmann::json;

// Thrown and caught within this file only; it is not a std::exception, so it must not leave
// ReadExperimentRun.
struct Refusal {
    std::string Reason;
};

// Being noreturn, it lets callers go on after the check as if the value were good.
[[noreturn]] void Refuse(const std::string& reason) {
    throw Refusal{reason};
}

// The reference points into the caller's document. A value that is no object, a discarded parse
// among them, is refused like a missing field.
const Json& Member(const Json& object, const char* name) {
    if (!object.is_object() || !object.contains(name)) {
        Refuse(std::string("brak pola \"") + name + "\"");
    }
    return object.at(name);
}

// Both limits belong to the range. The type is tested first, so get is never called on a text or
// null.
double Number(const Json& object, const char* name, double least, double most) {
    const Json& value = Member(object, name);
    if (!value.is_number() || !std::isfinite(value.get<double>()) || value.get<double>() < least ||
        value.get<double>() > most) {
        Refuse(std::string("\"") + name + "\" poza zakresem");
    }
    return value.get<double>();
}

// A count: a whole number from 0 to 2^53, where a double still holds every one.
std::uint64_t Count(const Json& value, const char* name) {
    // Only a whole number written without a sign or fraction is stored as unsigned, so -1 and 3.0
    // are both refused.
    if (!value.is_number_unsigned() || value.get<std::uint64_t>() > (1ULL << 53)) {
        Refuse(std::string("\"") + name + "\" nie jest liczbą zmian");
    }
    return value.get<std::uint64_t>();
}

std::vector<std::uint64_t> PerWriter(const Json& way, const char* name) {
    const Json& list = Member(way, name);
    if (!list.is_array() || list.size() != 6) {
        Refuse(std::string("\"") + name + "\" nie ma sześciu pisarzy");
    }
    std::vector<std::uint64_t> counts;
    for (const Json& value : list) {
        counts.push_back(Count(value, name));
    }
    return counts;
}

// Equal within the rounding of a double's decimal form.
bool Near(double a, double b) {
    // Relative for large values, absolute below 1: near 2000 a difference up to 0.000002 passes,
    // near 0 one up to 0.000000001.
    return std::fabs(a - b) <= 1e-9 * std::max({1.0, std::fabs(a), std::fabs(b)});
}

ExperimentWay WayOf(const Json& way, const std::string& lock, double secondsPerWay) {
    ExperimentWay read;
    read.Lock = lock;
    const std::vector<std::uint64_t> changes = PerWriter(way, "changesPerWriter");
    // Called for its checks alone; the counts are not kept.
    PerWriter(way, "failedAttemptsPerWriter");
    // Six counts of at most 2^53 stay under 2^56, so the sum cannot overflow. The squares could,
    // and are added as doubles.
    std::uint64_t sum = 0;
    double squares = 0;
    for (const std::uint64_t count : changes) {
        sum += count;
        squares += static_cast<double>(count) * static_cast<double>(count);
    }
    read.Passes = Count(Member(way, "passes"), "passes");
    if (read.Passes != sum) {
        Refuse("\"passes\" sposobu " + lock + " nie jest sumą zmian pisarzy");
    }
    read.Lost = Count(Member(way, "lostChanges"), "lostChanges");
    if (read.Lost > read.Passes || (lock != "none" && read.Lost != 0)) {
        Refuse("\"lostChanges\" sposobu " + lock + " nie może być prawdziwe");
    }
    const double seconds = Number(way, "seconds", 1e-6, 3600);
    if (seconds < secondsPerWay * 0.5) {
        Refuse("\"seconds\" sposobu " + lock + " krótsze niż czas sposobu");
    }
    // Only the range is checked, and its upper end grows with the way's measured seconds.
    Number(way, "cpuSeconds", 0, seconds * 4096);
    read.ChangesPerMillisecond = Number(way, "changesPerMillisecond", 0, 1e12);
    // 600000 passes in 2 seconds must come with a rate of 600000 / 2000 = 300.
    if (!Near(read.ChangesPerMillisecond, static_cast<double>(read.Passes) / (seconds * 1000))) {
        Refuse("\"changesPerMillisecond\" sposobu " + lock + " nie zgadza się ze zmianami");
    }
    const Json& fairness = Member(way, "fairness");
    // Without passes the fairness would be 0 / 0, so the file must hold null and Fairness stays
    // empty.
    if (read.Passes == 0) {
        if (!fairness.is_null()) {
            Refuse("\"fairness\" sposobu " + lock + " bez zmian");
        }
    } else {
        read.Fairness = Number(way, "fairness", 0, 1);
        // Jain's index for six writers: equal counts of 10 give 3600 / (6 * 600) = 1, while one
        // writer with all 60 gives 3600 / (6 * 3600), about 0.17.
        const double jain = static_cast<double>(sum) * static_cast<double>(sum) / (6 * squares);
        if (!Near(*read.Fairness, jain)) {
            Refuse("\"fairness\" sposobu " + lock + " nie zgadza się ze zmianami");
        }
    }
    const double finalValue = Number(way, "finalValue", -1e300, 1e300);
    const double sumOfChanges = Number(way, "sumOfChanges", -1e300, 1e300);
    const Json& lineage = Member(way, "lineage");
    if (Count(Member(lineage, "lost"), "lost") != read.Lost) {
        Refuse("utracone zmiany sposobu " + lock + " nie zgadzają się z ich rodowodem");
    }
    const double lostSum = Number(lineage, "lostSum", -1e300, 1e300);
    const Json& complete = Member(lineage, "complete");
    if (!complete.is_boolean()) {
        Refuse("\"complete\" nie jest tak/nie");
    }
    // With a sum of 100 and 3 lost, the final value must be 97. An incomplete lineage is not held
    // to this, as its lostSum need not cover every loss.
    if (complete.get<bool>() && !Near(finalValue, sumOfChanges - lostSum)) {
        Refuse("wartość końcowa sposobu " + lock + " nie zgadza się z sumą zmian");
    }
    return read;
}

}  // namespace

std::variant<ExperimentRun, std::string> ReadExperimentRun(const nlohmann::json& run) {
    // The order is part of the format: each way must name the lock at its own index, and the
    // board's table takes its columns from that order.
    static constexpr std::array<const char*, 4> Locks{"tryEnter", "enter", "none", "atomic"};
    try {
        const Json& format = Member(run, "format");
        if (!format.is_number_unsigned() || format.get<std::uint64_t>() != 2) {
            Refuse("nieznany format eksperymentu");
        }
        const Json& experiment = Member(run, "experiment");
        ExperimentRun read;
        read.SecondsPerWay = Number(experiment, "secondsPerWay", 0.01, 60);
        const Json& ways = Member(experiment, "ways");
        if (!ways.is_array() || ways.size() != Locks.size()) {
            Refuse("eksperyment nie ma czterech sposobów");
        }
        for (std::size_t i = 0; i < Locks.size(); ++i) {
            const Json& lock = Member(ways[i], "lock");
            if (!lock.is_string() || lock.get<std::string>() != Locks[i]) {
                Refuse("nieznany sposób albo nie na swoim miejscu");
            }
            read.Ways.push_back(WayOf(ways[i], Locks[i], read.SecondsPerWay));
        }
        return read;
    } catch (const Refusal& refusal) {
        // The first broken rule is the only one reported.
        return refusal.Reason;
    } catch (const Json::exception&) {
        return std::string("to nie jest eksperyment zapisany przez lockdemo --json");
    }
}
