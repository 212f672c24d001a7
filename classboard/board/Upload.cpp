/*
 * Turns a posted body into a run ready to keep, or into a refusal with its reason. The parse comes
 * first under its limits, then the envelope's two keys, the name, and the run itself, read as an
 * experiment or as a saved run. The first check to fail ends the work, so later ones rely on what
 * earlier ones proved.
 */
#include "classboard/board/Upload.h"

#include <nlohmann/json.hpp>

#include "classboard/board/ExperimentRun.h"
#include "classboard/board/Secrets.h"
#include "comparebench/saved/SavedRun.h"
#include "reporting/TerminalText.h"
#include "reporting/Utf8Text.h"

namespace {

using Json = nlohmann::json;

// Thrown from the parser's callback to stop at once: returning false there would only drop the
// value and go on parsing.
struct Refusal {
    std::string Reason;
};

UploadRefusal Refused(const std::string& why) {
    return {400, "nie przyjęto: " + why + "."};
}

// The name's code points, or none when it is not UTF-8.
std::optional<std::size_t> CodePoints(std::string_view text) {
    // NextCodePoint moves `at` past the bytes it read, so the count is of characters: "Łódź" is 7
    // bytes but 4 code points.
    std::size_t count = 0;
    for (std::size_t at = 0; at < text.size(); ++count) {
        if (!NextCodePoint(text, at)) {
            return std::nullopt;
        }
    }
    return count;
}

}  // namespace

std::variant<CheckedRun, UploadRefusal> CheckUpload(std::string_view body) {
    // The envelope adds one level to the run's own nesting.
    std::size_t values = 0;
    const auto limited = [&values](int depth, Json::parse_event_t event, Json&) {
        if (depth > DeepestNesting) {
            throw Refusal{"zagnieżdżenie głębsze niż " + std::to_string(DeepestNesting) +
                          " poziomów"};
        }
        // Keys and closing brackets are not counted: {"name":"a","run":{"x":[1,2]}} makes 6
        // values, the two objects and the array included.
        if (event == Json::parse_event_t::value || event == Json::parse_event_t::array_start ||
            event == Json::parse_event_t::object_start) {
            if (++values > MostValues) {
                throw Refusal{"więcej niż " + std::to_string(MostValues) + " wartości"};
            }
        }
        return true;
    };
    Json envelope;
    try {
        envelope = Json::parse(body.begin(), body.end(), limited);
    } catch (const Refusal& refusal) {
        return Refused(refusal.Reason);
    } catch (const Json::exception&) {
        return Refused("to nie jest poprawny JSON w UTF-8");
    }
    // With both keys present, a size of 2 means there is no third one.
    if (!envelope.is_object() || !envelope.contains("name") || !envelope.contains("run") ||
        envelope.size() != 2) {
        return Refused("oczekiwano {\"name\": NAZWA, \"run\": PRZEBIEG}");
    }
    const Json& name = envelope.at("name");
    if (!name.is_string()) {
        return Refused("nazwa maszyny nie jest tekstem");
    }
    const std::string& nameText = name.get_ref<const std::string&>();
    const std::optional<std::size_t> length = CodePoints(nameText);
    // A name of three spaces passes the count, so blank names need the search of their own.
    if (!length || *length == 0 || *length > LongestName ||
        nameText.find_first_not_of(" \t") == std::string::npos) {
        return Refused("nazwa maszyny musi mieć od 1 do " + std::to_string(LongestName) +
                       " znaków");
    }
    // As the sender refuses them: a control character (a NUL, which PostgreSQL cuts the
    // name at, a line break) would show the name otherwise than it was counted.
    for (std::size_t at = 0; at < nameText.size();) {
        if (const std::optional<char32_t> c = NextCodePoint(nameText, at);
            c && MovesTheTerminal(*c)) {
            return Refused("nazwa maszyny nie może mieć znaków sterujących");
        }
    }
    const Json& run = envelope.at("run");
    if (!run.is_object()) {
        return Refused("przebieg nie jest obiektem JSON");
    }
    CheckedRun checked;
    checked.Name = nameText;
    // Outside the try: dump throws on text that is not UTF-8, but the parse has already refused
    // such a body.
    checked.Json = run.dump();
    if (run.contains("experiment")) {
        checked.Kind = "lockdemo";
        const auto read = ReadExperimentRun(run);
        if (const auto* why = std::get_if<std::string>(&read)) {
            return Refused("eksperyment lockdemo odrzucony: " + *why);
        }
    } else {
        checked.Kind = "comparebench";
        // Reads the rewritten text, not the sender's, so what is checked is exactly what is kept.
        const auto read = ReadSavedRun(checked.Json);
        if (const auto* why = std::get_if<std::string>(&read)) {
            return Refused("przebieg comparebench odrzucony: " + *why);
        }
        checked.Guess = std::get<SavedRun>(read).Shown.Guess;
    }
    // The name is left out of the digest: one run sent under two names has one digest.
    checked.Digest = Sha256Hex(checked.Json);
    return checked;
}
