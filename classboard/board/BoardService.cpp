/*
 * Answers the HTTP requests of the class board: uploads from students, and the page, state, reveal
 * and save for the teacher. The counts are sets of machine names, filled from the store at
 * construction and then extended by Upload and TakeChanges. What alters the board ends in Changed,
 * which raises version_ and publishes a new StateEvent. mutex_ guards the counts, the revealed
 * flag and the token digest, publishing_ the order of events, and showing_ the cached HTML.
 * Changed and Revealed lead to taking mutex_, so neither may be called while it is held.
 */
#include "classboard/board/BoardService.h"

#include <algorithm>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <optional>

#include "classboard/board/BoardView.h"
#include "classboard/board/Secrets.h"
#include "classboard/board/Upload.h"
#include "classboard/board/WebFiles.h"
#include "reporting/Html.h"

namespace {

using Json = nlohmann::json;

HttpResponse Said(int status, const char* kind, const std::string& message) {
    HttpResponse response;
    response.Status = status;
    response.Body = Json{{"status", kind}, {"message", message}}.dump() + "\n";
    response.Headers.push_back({"Cache-Control", "no-store"});
    return response;
}

// The body must already be a JSON object, as Said makes it; a field with the same name is
// replaced.
HttpResponse WithFields(HttpResponse response, const Json& fields) {
    Json body = Json::parse(response.Body);
    body.update(fields);
    response.Body = body.dump() + "\n";
    return response;
}

// Every answer that a browser shows: nothing from elsewhere, no inline script or style,
// not framed by another site, not sniffed as another type.
HttpResponse BoardFile(const char* type, const std::string& body) {
    HttpResponse response;
    response.ContentType = type;
    response.Body = body;
    response.Headers = {{"Content-Security-Policy", "default-src 'self'; frame-ancestors 'none'"},
                        {"X-Content-Type-Options", "nosniff"},
                        {"Referrer-Policy", "no-referrer"},
                        {"Cache-Control", "no-store"}};
    return response;
}

// A 405 answer has to name the permitted method in Allow.
HttpResponse OnlyBy(const char* method) {
    HttpResponse response =
        Said(405, "refused", std::string("ten adres przyjmuje tylko ") + method + ".");
    response.Headers.push_back({"Allow", method});
    return response;
}

// The time now in the given form, in UTC or the teacher's own zone.
std::string Now(const char* form, bool utc) {
    const std::time_t now = std::time(nullptr);
    std::tm parts{};
    if (utc) {
        ::gmtime_r(&now, &parts);
    } else {
        ::localtime_r(&now, &parts);
    }
    char text[64] = {};
    std::strftime(text, sizeof text, form, &parts);
    return text;
}

std::string UtcNow() {
    return Now("%Y-%m-%dT%H:%M:%SZ", true);
}

// A machine's name in a file name: letters, digits, '-' and '_' only, so that no name
// can reach another folder or pass for an option.
std::string FileNamePart(const std::string& name) {
    std::string part;
    for (const unsigned char c : name) {
        // c is unsigned because isalnum is undefined for negative values, and the limit of 128
        // keeps out letters that a locale might add. "Ala/PC" becomes "Ala_PC"; a Polish letter of
        // two UTF-8 bytes becomes "__".
        part += std::isalnum(c) != 0 && c < 128 ? static_cast<char>(c) : '_';
    }
    return part.substr(0, 40);
}

std::string Token(const std::string& formBody) {
    // The form's one field, "token=…"; a token is hexadecimal, so it needs no decoding.
    std::size_t at = 0;
    // For "a=1&token=ab" the first field ends at 3, the second runs from 4 to 12 and gives "ab".
    // After the last field, at is size + 1, which ends the loop.
    while (at <= formBody.size()) {
        const std::size_t end = std::min(formBody.find('&', at), formBody.size());
        const std::string field = formBody.substr(at, end - at);
        if (field.rfind("token=", 0) == 0) {
            return field.substr(6);
        }
        at = end + 1;
    }
    return {};
}

}  // namespace

BoardService::BoardService(ClassStore& store, std::int64_t classId, bool revealed,
                           BoardSettings settings)
    : store_(store), classId_(classId), settings_(std::move(settings)), revealed_(revealed) {
    // A token given in the settings takes precedence over a digest; only the digest is used for
    // comparing later.
    tokenDigest_ =
        settings_.Token.empty() ? settings_.TokenDigest : BoardTokenDigest(settings_.Token);
    // Brings back the counts of a class that is resumed. Nothing is published, as no listener is
    // set yet.
    for (const BoardRun& run : ReadBoardRuns(store_.Runs(classId_))) {
        Count(run);
    }
}

// The sets hold names, so a second run from the same machine adds nothing. A run that is not a
// SavedRun, or has no guess, counts only as ran. Once the service is in use, the caller must hold
// mutex_.
void BoardService::Count(const BoardRun& run) {
    ran_.insert(run.Name);
    if (const auto* saved = std::get_if<SavedRun>(&run.Run); saved && saved->Shown.Guess) {
        guessed_.insert(run.Name);
    }
}

void BoardService::TakeChanges(const StoreChange& change) {
    if (!change.Everything && change.ClassId != classId_) {
        return;
    }
    // The store is read before mutex_ is taken, so requests that need the counts do not wait for
    // it.
    const std::vector<BoardRun> runs =
        change.Everything       ? ReadBoardRuns(store_.Runs(classId_))
        : change.RunIds.empty() ? std::vector<BoardRun>()
                                : ReadBoardRuns(store_.RunsWithIds(classId_, change.RunIds));
    std::optional<ClassRecord> record;
    if (change.Everything || change.ClassChanged) {
        record = store_.ReadClass(classId_);
    }
    bool changed = false;
    {
        const std::lock_guard<std::mutex> hold(mutex_);
        // Names are only ever added, so the sum grows exactly when a name is new. With 12 ran and
        // 9 guessed it is 21: a repeated machine leaves 21, a new one with a guess makes 23.
        const std::size_t before = ran_.size() + guessed_.size();
        for (const BoardRun& run : runs) {
            Count(run);
        }
        changed = ran_.size() + guessed_.size() != before;
        if (record) {
            // Compared before revealed_ is updated on the next line, or the change would go
            // unnoticed. Revealing goes one way: a record that is not revealed does not hide the
            // results again.
            changed = changed || (record->Revealed && !revealed_);
            revealed_ = revealed_ || record->Revealed;
            // An empty digest in the record leaves the present one in force; another one replaces
            // it, and requests with the old token are refused from then on.
            if (!record->TokenDigest.empty()) {
                tokenDigest_ = record->TokenDigest;
            }
        }
    }
    // A run of a machine already counted changes no count, but the revealed board shows it.
    if (changed || (!runs.empty() && Revealed())) {
        Changed();
    }
}

bool BoardService::Revealed() {
    const std::lock_guard<std::mutex> hold(mutex_);
    return revealed_;
}

// Sets publish_ without a lock, so it has to be called before uploads or store changes can reach
// Changed.
void BoardService::OnChange(std::function<void(const std::string&)> publish) {
    publish_ = std::move(publish);
}

std::string BoardService::StateEvent() {
    const std::lock_guard<std::mutex> hold(mutex_);
    return Json{{"version", version_.load()},
                {"guessed", guessed_.size()},
                {"ran", ran_.size()},
                {"revealed", revealed_}}
        .dump();
}

void BoardService::Changed() {
    // Held over both the increment and the publishing, so events go out in the order of their
    // versions. The publisher must not call Changed itself, as it would wait for this lock.
    const std::lock_guard<std::mutex> hold(publishing_);
    ++version_;
    if (publish_) {
        publish_(StateEvent());
    }
}

HttpResponse BoardService::Refusal(int status) {
    if (status == 500) {
        return Said(500, "refused",
                    "tablica klasy nie mogła odpowiedzieć na to żądanie; spróbuj jeszcze raz.");
    }
    if (status == 413) {
        return Said(413, "refused",
                    "nie przyjęto: przebieg jest za duży (najwięcej 1 MiB); nic nie zapisano.");
    }
    // Any status other than 500 and 413 gets this answer.
    return Said(408, "refused",
                "nie przyjęto: przebieg szedł zbyt wolno (najwyżej 10 s na całość); wyślij go "
                "jeszcze raz.");
}

bool BoardService::HoldsToken(const HttpRequest& request) {
    // The header comes first, then the form field of a POST, then the query of a GET. The query is
    // needed by a browser's EventSource, which cannot add headers of its own.
    std::string given = request.Header("x-board-token");
    if (given.empty() && request.Method == "POST" &&
        request.Header("content-type").rfind("application/x-www-form-urlencoded", 0) == 0) {
        given = Token(request.Body);
    }
    if (given.empty() && request.Method == "GET") {
        const auto found = request.Query.find("token");
        given = found == request.Query.end() ? std::string() : found->second;
    }
    // The lock is needed because TakeChanges may replace the digest during a request.
    const std::lock_guard<std::mutex> hold(mutex_);
    return !given.empty() && SameSecret(BoardTokenDigest(given), tokenDigest_);
}

HttpResponse BoardService::Answer(const HttpRequest& request) {
    const std::string& path = request.Path;
    // Handled before the test for a local caller, so students on other machines can upload whether
    // or not the board is remote.
    if (path == "/api/runs") {
        return request.Method == "POST" ? Upload(request) : OnlyBy("POST");
    }
    if (path == "/favicon.ico") {
        HttpResponse none;
        none.Status = 204;
        return none;
    }
    // The prefix also lets through unknown paths such as "/api/board/x"; they pass the same access
    // checks and end in the 404 at the bottom.
    const bool boardPath = path == "/" || path == "/tablica.css" || path == "/tablica.js" ||
                           path.rfind("/api/board", 0) == 0;
    if (!boardPath) {
        return Said(404, "refused", "nie ma tu takiego adresu.");
    }
    // A browser on the teacher's machine that uses the machine's network address does not arrive
    // from loopback, so the peer is also compared with OwnAddresses.
    const bool local = request.FromLoopback ||
                       std::find(settings_.OwnAddresses.begin(), settings_.OwnAddresses.end(),
                                 request.Peer) != settings_.OwnAddresses.end();
    if (!local && !settings_.RemoteBoard) {
        return Said(403, "refused", "tablica klasy jest dostępna tylko na komputerze nauczyciela.");
    }
    // The page, its style and its script are given without a token; the state and the actions
    // under /api/board come after the token check.
    if (path == "/" || path == "/tablica.css" || path == "/tablica.js") {
        if (request.Method != "GET" && request.Method != "HEAD") {
            return OnlyBy("GET");
        }
        if (path == "/tablica.css") {
            return BoardFile("text/css; charset=utf-8", PageStyle() + BoardStyle);
        }
        if (path == "/tablica.js") {
            return BoardFile("text/javascript; charset=utf-8", BoardScript);
        }
        return BoardFile("text/html; charset=utf-8", BoardPageHtml);
    }
    // Actions that change or write something need POST, so merely opening a link cannot reveal or
    // save the class.
    const bool change = path == "/api/board/reveal" || path == "/api/board/save";
    if (change && request.Method != "POST") {
        return OnlyBy("POST");
    }
    if (!change && request.Method != "GET") {
        return OnlyBy("GET");
    }
    if (!HoldsToken(request)) {
        return Said(403, "refused", "brak klucza tablicy albo klucz jest zły.");
    }
    if (path == "/api/board") {
        return State();
    }
    if (path == "/api/board/events") {
        // Carries no body, only the mark that this connection is to stay open as a stream of
        // events.
        HttpResponse stream;
        stream.EventStream = true;
        return stream;
    }
    if (path == "/api/board/reveal") {
        return Reveal();
    }
    if (path == "/api/board/save") {
        return Save();
    }
    return Said(404, "refused", "nie ma tu takiego adresu.");
}

HttpResponse BoardService::Upload(const HttpRequest& request) {
    if (request.Header("content-type").rfind("application/json", 0) != 0) {
        return Said(415, "refused", "nie przyjęto: przebieg wysyła się jako application/json.");
    }
    // The code is compared first, and both answers go through the same count: an address
    // past its limit learns nothing of its code. Boards that share a store count in it, so
    // that the limit holds for the address across all of them.
    const bool wrong =
        !SameSecret(ClassCodeFrom(request.Header("x-class-code")), settings_.ClassCode);
    constexpr int Allowed = WrongCodes::AllowedPerMinute;
    std::optional<int> wait;
    if (store_.Shared()) {
        wait = store_.CodeTried(request.Peer, wrong, Allowed, WrongCodes::WindowSeconds);
    }
    // Counted in this process when the store is not shared or gave no answer.
    if (!wait) {
        wait = wrongCodes_.Tried(request.Peer, wrong);
    }
    // Comes before the test of the code, so a right code is refused as well until the wait is
    // over.
    if (*wait > 0) {
        HttpResponse response =
            Said(429, "refused",
                 "nie przyjęto: za dużo złych kodów klasy z tego adresu; spróbuj za " +
                     std::to_string(*wait) + " s.");
        response.Headers.push_back({"Retry-After", std::to_string(*wait)});
        return response;
    }
    if (wrong) {
        return Said(403, "refused", "nie przyjęto: zły kod klasy albo ta klasa już się skończyła.");
    }
    auto checked = CheckUpload(request.Body);
    if (const auto* refusal = std::get_if<UploadRefusal>(&checked)) {
        return Said(refusal->Status, "refused", refusal->Message);
    }
    const CheckedRun& run = std::get<CheckedRun>(checked);
    // The outcome decides the answer: 201 for a new run, 200 for one already there, 507 for a full
    // disk and 503 when it could not be written.
    const KeepAnswer kept =
        store_.Keep(classId_, {run.Kind, run.Name, run.Digest, run.Json, UtcNow()});
    switch (kept.Outcome) {
        case Kept::Stored: {
            {
                // The inner block ends this lock before Changed, whose StateEvent takes mutex_
                // again.
                const std::lock_guard<std::mutex> hold(mutex_);
                ran_.insert(run.Name);
                if (run.Guess) {
                    guessed_.insert(run.Name);
                }
            }
            Changed();
            return WithFields(Said(201, "accepted", "przyjęto: przebieg jest na tablicy klasy."),
                              {{"id", kept.Id}});
        }
        // Sending the same run twice is no error, so a sender who missed the first answer can
        // repeat it. No count has changed, so nothing is published.
        case Kept::Duplicate:
            return WithFields(
                Said(200, "accepted", "przyjęto: ten przebieg już był na tablicy klasy."),
                {{"id", kept.Id}, {"duplicate", true}});
        case Kept::Full:
            return Said(507, "refused",
                        "nie przyjęto: na dysku tablicy klasy nie ma miejsca; przebieg zostaje "
                        "u ciebie, wyślij go, gdy nauczyciel zrobi miejsce.");
        case Kept::Unwritable:
            break;
    }
    return Said(503, "refused",
                "nie przyjęto: tablica klasy nie może teraz zapisać przebiegu; wyślij go "
                "jeszcze raz za chwilę.");
}

HttpResponse BoardService::State() {
    Json state = Json::parse(StateEvent());
    // Until the reveal the answer holds only the counts and the version, without the runs.
    if (state["revealed"].get<bool>()) {
        const std::uint64_t version = state["version"].get<std::uint64_t>();
        const std::lock_guard<std::mutex> hold(showing_);
        // The HTML is built once for a version: with 7 shown, further requests at 7 reuse it, and
        // an upload that makes it 8 causes a new build. The version was read before the store, so
        // a run that arrives during the build raises it and the next request builds again.
        if (shownVersion_ != version) {
            std::vector<RefusedFile> unreadable;
            const std::vector<BoardRun> runs = ReadBoardRuns(store_.Runs(classId_), &unreadable);
            shown_ = RevealedHtml(runs, ',', unreadable).Text();
            shownVersion_ = version;
        }
        state["html"] = shown_;
    }
    HttpResponse response;
    response.Body = state.dump() + "\n";
    response.Headers.push_back({"Cache-Control", "no-store"});
    return response;
}

HttpResponse BoardService::Reveal() {
    // Stored first: if that fails, the board in memory stays hidden too and agrees with what a
    // restart would read.
    if (!store_.SetRevealed(classId_)) {
        return Said(503, "refused",
                    "nie udało się zapisać odsłonięcia wyników; spróbuj jeszcze raz.");
    }
    {
        const std::lock_guard<std::mutex> hold(mutex_);
        revealed_ = true;
    }
    Changed();
    return Said(200, "revealed", "wyniki klasy są odsłonięte.");
}

HttpResponse BoardService::Save() {
    namespace fs = std::filesystem;
    // Read once; the files, the page and the reported number all come from this copy, so a run
    // uploaded meanwhile cannot make them differ. Whether the results are revealed plays no part
    // here.
    const std::vector<StoredRun> stored = store_.Runs(classId_);
    const std::string date = Now("%Y-%m-%d %H:%M:%S", false);
    const fs::path folder =
        fs::path(settings_.SaveFolderParent) / ("klasa-" + Now("%Y-%m-%d-%H%M%S", false));
    std::error_code error;
    // Reports failure through error instead of throwing, so it ends in the same 507 answer as a
    // failed write.
    fs::create_directories(folder, error);
    const auto write = [&folder](const std::string& name, const std::string& text) {
        std::ofstream file(folder / name, std::ios::binary | std::ios::trunc);
        file << text;
        // Closed before the state is tested, because buffered text may reach the disk only now and
        // fail there.
        file.close();
        return static_cast<bool>(file);
    };
    bool written = !error;
    // Stops at the first failed write; files written before it stay in the folder.
    for (std::size_t i = 0; written && i < stored.size(); ++i) {
        const StoredRun& run = stored[i];
        std::string number = std::to_string(i + 1);
        // Pads to three digits, so that names sort in the order of the runs: 7 becomes "007", 42
        // becomes "042", 1000 stays. The test keeps the unsigned subtraction from wrapping.
        number.insert(0, number.size() < 3 ? 3 - number.size() : 0, '0');
        // A run is written laid out, or as stored when it does not read as JSON (a row
        // put into the store by other means).
        const Json parsed = Json::parse(run.Json, nullptr, false);
        written = write(number + "-" + FileNamePart(run.Name) + "-" + run.Kind + ".json",
                        parsed.is_discarded() ? run.Json : parsed.dump(2) + "\n");
    }
    // The page is written last, and only when each run has its file.
    if (written) {
        std::vector<RefusedFile> unreadable;
        const std::vector<BoardRun> runs = ReadBoardRuns(stored, &unreadable);
        const BoardCounts counts = CountsOf(runs);
        written =
            write("tablica.html",
                  HtmlPage("Tablica klasy, " + date,
                           Fill("<h1>Tablica klasy</h1>\n<p>{guessed} zgadło, {ran} uruchomiło; "
                                "zapisano {date}.</p>\n{revealed}",
                                {{"guessed", counts.Guessed},
                                 {"ran", counts.Ran},
                                 {"date", date},
                                 {"revealed", RevealedHtml(runs, ',', unreadable)}})));
    }
    if (!written) {
        return Said(507, "refused",
                    "nie udało się zapisać klasy w " + folder.string() +
                        " (brak miejsca albo prawa zapisu).");
    }
    return WithFields(Said(200, "saved", "zapisano klasę w " + folder.string() + "."),
                      {{"folder", folder.string()}, {"runs", stored.size()}});
}
