#include "classboard/store/PostgresStore.h"

#include <libpq-fe.h>
#include <poll.h>
#include <sys/eventfd.h>
#include <sys/random.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <charconv>
#include <chrono>
#include <condition_variable>
#include <cstring>
#include <map>
#include <mutex>
#include <thread>
#include <utility>
#include <vector>

#include "classboard/store/Schema.h"

namespace {

// Every board of every class listens on this one channel; a message names its class.
constexpr const char* Channel = "classboard";
// The key of the advisory lock under which one board at a time brings the layout up.
constexpr const char* LayoutLock = "SELECT pg_advisory_xact_lock(7310468215790514281)";
// The database server's clock in milliseconds: every board counts wrong codes by it, so
// boards on machines whose clocks differ agree.
#define WATKI_NOW_MS "(EXTRACT(EPOCH FROM clock_timestamp()) * 1000)::bigint"

using Clock = std::chrono::steady_clock;

// A parameter's name after '?' as libpq reads it, its %XX decoded ("pass%77ord" is
// "password").
std::string DecodedName(std::string_view name) {
    std::string decoded;
    for (std::size_t at = 0; at < name.size(); ++at) {
        unsigned value = 0;
        if (name[at] == '%' && at + 2 < name.size() &&
            std::from_chars(name.data() + at + 1, name.data() + at + 3, value, 16).ptr ==
                name.data() + at + 3) {
            decoded += static_cast<char>(value);
            at += 2;
        } else {
            decoded += name[at];
        }
    }
    return decoded;
}

// [begin, end) of each password within a connection's text: the user information's
// "user:password@" and a "password=" parameter after '?'.
std::vector<std::pair<std::size_t, std::size_t>> PasswordSpans(std::string_view text) {
    std::vector<std::pair<std::size_t, std::size_t>> spans;
    const std::size_t scheme = text.find("://");
    if (scheme == std::string_view::npos) {
        return spans;
    }
    const std::size_t start = scheme + 3;
    const std::size_t authorityEnd = std::min(text.find_first_of("/?", start), text.size());
    const std::string_view authority = text.substr(start, authorityEnd - start);
    if (const std::size_t at = authority.rfind('@'); at != std::string_view::npos) {
        if (const std::size_t colon = authority.find(':'); colon < at) {
            spans.emplace_back(start + colon + 1, start + at);
        }
    }
    const std::size_t query = text.find('?', start);
    for (std::size_t at = query; at != std::string_view::npos && at < text.size();) {
        const std::size_t from = at + 1;
        const std::size_t end = std::min(text.find('&', from), text.size());
        const std::string_view field = text.substr(from, end - from);
        const std::size_t equals = field.find('=');
        if (equals != std::string_view::npos &&
            DecodedName(field.substr(0, equals)) == "password") {
            spans.emplace_back(from + equals + 1, end);
        }
        at = end < text.size() ? end : std::string_view::npos;
    }
    return spans;
}

std::string WithoutPassword(std::string_view text) {
    std::string shown(text);
    auto spans = PasswordSpans(text);
    std::sort(spans.rbegin(), spans.rend());
    for (const auto& [begin, end] : spans) {
        shown.replace(begin, end - begin, "***");
    }
    return shown;
}

// A message from libpq or the server, with every form of the password taken out: the
// connection's own text may come back in it.
std::string Scrubbed(std::string message, const std::string& connection) {
    std::vector<std::string> secrets;
    for (const auto& [begin, end] : PasswordSpans(connection)) {
        secrets.push_back(connection.substr(begin, end - begin));
    }
    char* error = nullptr;
    if (PQconninfoOption* options = PQconninfoParse(connection.c_str(), &error)) {
        for (PQconninfoOption* option = options; option->keyword != nullptr; ++option) {
            if (std::strcmp(option->keyword, "password") == 0 && option->val != nullptr) {
                secrets.push_back(option->val);
            }
        }
        PQconninfoFree(options);
    }
    PQfreemem(error);
    for (const std::string& secret : secrets) {
        for (std::size_t at = 0;
             !secret.empty() && (at = message.find(secret, at)) != std::string::npos;) {
            message.replace(at, secret.size(), "***");
            at += 3;
        }
    }
    while (!message.empty() && (message.back() == '\n' || message.back() == ' ')) {
        message.pop_back();
    }
    return message;
}

class Result {
  public:
    explicit Result(PGresult* result) : result_(result) {}
    ~Result() { PQclear(result_); }
    Result(const Result&) = delete;
    Result& operator=(const Result&) = delete;

    bool Ok() const {
        const ExecStatusType status = PQresultStatus(result_);
        return status == PGRES_COMMAND_OK || status == PGRES_TUPLES_OK;
    }
    int Rows() const { return Ok() ? PQntuples(result_) : 0; }
    // How many rows a command changed.
    std::string Changed() const { return PQcmdTuples(result_); }
    std::string Text(int row, int column) const {
        return std::string(PQgetvalue(result_, row, column),
                           static_cast<std::size_t>(PQgetlength(result_, row, column)));
    }
    std::int64_t Whole(int row, int column) const {
        std::int64_t value = 0;
        const char* text = PQgetvalue(result_, row, column);
        std::from_chars(text, text + std::strlen(text), value);
        return value;
    }
    bool Null(int row, int column) const { return PQgetisnull(result_, row, column) != 0; }
    // The five characters of the server's SQLSTATE, empty when there is none.
    std::string State() const {
        const char* state = PQresultErrorField(result_, PG_DIAG_SQLSTATE);
        return state == nullptr ? std::string() : std::string(state);
    }

  private:
    PGresult* result_;
};

// Every value is bound as a parameter: no text from outside becomes part of a statement.
Result Query(PGconn* link, const char* sql, const std::vector<std::string>& parameters = {}) {
    std::vector<const char*> values;
    values.reserve(parameters.size());
    for (const std::string& parameter : parameters) {
        values.push_back(parameter.c_str());
    }
    return Result(PQexecParams(link, sql, static_cast<int>(values.size()), nullptr, values.data(),
                               nullptr, nullptr, 0));
}

std::string Number(std::int64_t value) {
    return std::to_string(value);
}

PGconn* Connect(const std::string& connection, std::string& why) {
    // The connection's own text is read after the defaults, so it may change them; the
    // text is always exchanged as UTF-8, whatever it says.
    const char* const keys[] = {
        "connect_timeout",  "keepalives_idle", "keepalives_interval", "keepalives_count",
        "application_name", "dbname",          "client_encoding",     nullptr};
    const char* const values[] = {"10",   "15",   "5", "3", "classboard", connection.c_str(),
                                  "UTF8", nullptr};
    PGconn* link = PQconnectdbParams(keys, values, 1);
    if (link == nullptr) {
        why = "brak pamięci";
        return nullptr;
    }
    if (PQstatus(link) != CONNECTION_OK) {
        why = Scrubbed(PQerrorMessage(link), connection);
        PQfinish(link);
        return nullptr;
    }
    // The server's notices (a table that already exists) are not the teacher's business.
    PQsetNoticeProcessor(
        link, [](void*, const char*) {}, nullptr);
    // "przyjęto" is said once a run's commit is on the server's disk, whatever the server,
    // the database or the role was set to; and a statement held up by a lock or a server
    // in trouble is given up, so that it cannot hold the board's threads.
    const Result set = Query(link,
                             "SELECT set_config('synchronous_commit', 'on', false), "
                             "set_config('lock_timeout', '10s', false), "
                             "set_config('statement_timeout', '60s', false)");
    if (!set.Ok()) {
        why = Scrubbed(PQerrorMessage(link), connection);
        PQfinish(link);
        return nullptr;
    }
    return link;
}

std::string NewOrigin() {
    unsigned char bytes[8] = {};
    std::size_t filled = 0;
    while (filled < sizeof bytes) {
        const ssize_t got = ::getrandom(bytes + filled, sizeof bytes - filled, 0);
        if (got <= 0) {
            break;
        }
        filled += static_cast<std::size_t>(got);
    }
    std::string text;
    for (const unsigned char byte : bytes) {
        text += "0123456789abcdef"[byte >> 4];
        text += "0123456789abcdef"[byte & 15];
    }
    return text + "-" + Number(::getpid());
}

// A message on the channel: "ORIGIN run CLASS RUN" or "ORIGIN class CLASS". Anyone who
// may use the database can send one, so it is read strictly and only ever leads to
// reading the store again.
void ReadMessage(std::string_view text, const std::string& origin,
                 std::map<std::int64_t, StoreChange>& changes) {
    std::vector<std::string_view> words;
    while (!text.empty() && words.size() < 5) {
        const std::size_t space = std::min(text.find(' '), text.size());
        words.push_back(text.substr(0, space));
        text.remove_prefix(std::min(space + 1, text.size()));
    }
    const auto whole = [](std::string_view word) -> std::optional<std::int64_t> {
        std::int64_t value = 0;
        const auto [end, error] = std::from_chars(word.data(), word.data() + word.size(), value);
        if (error != std::errc() || end != word.data() + word.size()) {
            return std::nullopt;
        }
        return value;
    };
    if (words.size() < 3 || words[0] == origin) {
        return;
    }
    const std::optional<std::int64_t> classId = whole(words[2]);
    if (!classId) {
        return;
    }
    if (words[1] == "run" && words.size() == 4) {
        if (const std::optional<std::int64_t> runId = whole(words[3])) {
            StoreChange& change = changes[*classId];
            change.ClassId = *classId;
            change.RunIds.push_back(*runId);
        }
    } else if (words[1] == "class" && words.size() == 3) {
        StoreChange& change = changes[*classId];
        change.ClassId = *classId;
        change.ClassChanged = true;
    }
}

class PostgresStore final : public ClassStore {
  public:
    PostgresStore(std::string connection, unsigned connections)
        : connection_(std::move(connection)),
          most_(std::max(1u, connections)),
          origin_(NewOrigin()) {
        std::string why;
        PGconn* link = Connect(connection_, why);
        if (link == nullptr) {
            throw StoreUnusable("nie można połączyć się z magazynem klasy w PostgreSQL (" +
                                ShownConnection(connection_) + "): " + why);
        }
        try {
            Migrate(link);
        } catch (...) {
            PQfinish(link);
            throw;
        }
        idle_.push_back(link);
        open_ = 1;
        wake_ = ::eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK);
        if (wake_ < 0) {
            Close();
            throw StoreUnusable(std::string("nie można utworzyć zdarzenia: ") +
                                std::strerror(errno));
        }
    }

    ~PostgresStore() override { Close(); }

    ClassRecord OpenClass(const std::string& codeDigest, const std::string& startedAt) override {
        auto record = WithLink([&](PGconn* link) -> std::optional<ClassRecord> {
            const Result add =
                Query(link,
                      "INSERT INTO classes (code_digest, started_at) VALUES ($1, $2) "
                      "ON CONFLICT (code_digest) DO NOTHING",
                      {codeDigest, startedAt});
            if (!add.Ok()) {
                return std::nullopt;
            }
            const Result find = Query(link,
                                      "SELECT id, revealed, started_at, token_digest FROM classes "
                                      "WHERE code_digest = $1",
                                      {codeDigest});
            if (find.Rows() != 1) {
                return std::nullopt;
            }
            ClassRecord found = RecordOf(find);
            found.Made = add.Changed() == "1";
            return found;
        });
        if (!record || !*record) {
            throw StoreUnusable("nie można zapisać ani odczytać klasy w magazynie PostgreSQL (" +
                                ShownConnection(connection_) + ")");
        }
        return **record;
    }

    KeepAnswer Keep(std::int64_t classId, const NewRun& run) override {
        // The run and the message to the other boards in one transaction: they hear of
        // it exactly when it is committed, and of nothing that was not.
        const auto answer = WithLink([&](PGconn* link) -> KeepAnswer {
            const Result added = Query(
                link,
                "WITH added AS (INSERT INTO runs (class_id, digest, kind, name, received_at, json) "
                "VALUES ($1, $2, $3, $4, $5, $6) ON CONFLICT (class_id, digest) DO NOTHING "
                "RETURNING id) "
                "SELECT id, pg_notify('classboard', $7::text || ' ' || id::text) FROM added",
                {Number(classId), run.Digest, run.Kind, run.Name, run.ReceivedAt, run.Json,
                 origin_ + " run " + Number(classId)});
            if (!added.Ok()) {
                // 53100: disk_full.
                return {added.State() == "53100" ? Kept::Full : Kept::Unwritable, 0};
            }
            if (added.Rows() == 1) {
                return {Kept::Stored, added.Whole(0, 0)};
            }
            // Taken before, here or by another board (whose transaction, if it was still
            // open, the insert above waited for): a new statement sees it.
            const Result found =
                Query(link, "SELECT id FROM runs WHERE class_id = $1 AND digest = $2",
                      {Number(classId), run.Digest});
            if (found.Rows() != 1) {
                return {Kept::Unwritable, 0};
            }
            return {Kept::Duplicate, found.Whole(0, 0)};
        });
        return answer.value_or(KeepAnswer{Kept::Unwritable, 0});
    }

    bool SetRevealed(std::int64_t classId) override {
        return WithLink([&](PGconn* link) {
                   return Query(link,
                                "WITH changed AS (UPDATE classes SET revealed = 1 WHERE id = $1 "
                                "RETURNING id) "
                                "SELECT pg_notify('classboard', $2::text || ' ' || id::text) "
                                "FROM changed",
                                {Number(classId), origin_ + " class"})
                              .Rows() == 1;
               })
            .value_or(false);
    }

    std::vector<StoredRun> Runs(std::int64_t classId) override {
        return RunsWhere(
            "SELECT id, kind, name, json, received_at FROM runs WHERE class_id = $1 "
            "ORDER BY id",
            {Number(classId)});
    }

    std::vector<StoredRun> RunsWithIds(std::int64_t classId,
                                       const std::vector<std::int64_t>& ids) override {
        std::string list = "{";
        for (const std::int64_t id : ids) {
            list += (list.size() > 1 ? "," : "") + Number(id);
        }
        return RunsWhere(
            "SELECT id, kind, name, json, received_at FROM runs "
            "WHERE class_id = $1 AND id = ANY($2::bigint[]) ORDER BY id",
            {Number(classId), list + "}"});
    }

    int SchemaVersion() override {
        return WithLink([](PGconn* link) {
                   const Result version = Query(link, "SELECT version FROM classboard_layout");
                   return version.Rows() == 1 ? static_cast<int>(version.Whole(0, 0)) : -1;
               })
            .value_or(-1);
    }

    std::optional<ClassRecord> ReadClass(std::int64_t classId) override {
        return WithLink([&](PGconn* link) -> std::optional<ClassRecord> {
                   const Result find = Query(link,
                                             "SELECT id, revealed, started_at, token_digest "
                                             "FROM classes WHERE id = $1",
                                             {Number(classId)});
                   if (find.Rows() != 1) {
                       return std::nullopt;
                   }
                   return RecordOf(find);
               })
            .value_or(std::nullopt);
    }

    std::string GiveToken(std::int64_t classId, const std::string& tokenDigest,
                          bool replace) override {
        return WithLink([&](PGconn* link) -> std::string {
                   const Result give =
                       Query(link,
                             "WITH changed AS (UPDATE classes SET token_digest = $2 "
                             "WHERE id = $1 AND ($3::boolean OR token_digest IS NULL) "
                             "RETURNING id) "
                             "SELECT pg_notify('classboard', $4::text || ' ' || id::text) "
                             "FROM changed",
                             {Number(classId), tokenDigest, replace ? "true" : "false",
                              origin_ + " class"});
                   if (!give.Ok()) {
                       return {};
                   }
                   const Result find = Query(link, "SELECT token_digest FROM classes WHERE id = $1",
                                             {Number(classId)});
                   return find.Rows() == 1 && !find.Null(0, 0) ? find.Text(0, 0) : std::string();
               })
            .value_or(std::string());
    }

    bool Shared() const override { return true; }

    void Watch(std::function<void(const StoreChange&)> told) override {
        StopWatching();
        if (!told) {
            return;
        }
        told_ = std::move(told);
        stopping_ = false;
        watcher_ = std::thread([this] { Listen(); });
    }

    std::optional<int> CodeTried(const std::string& address, bool wrong, int allowed,
                                 int windowSeconds) override {
        // The upsert locks the address's row, so that boards counting at once count one
        // after another; a row past its limit is not changed and returns nothing. A right
        // code goes the same way, counted as nothing, so that both take the same time.
        return WithLink([&](PGconn* link) -> std::optional<int> {
                   const Result counted =
                       Query(link,
                             "INSERT INTO wrong_codes AS w (address, since_ms, tries) "
                             "VALUES ($1, " WATKI_NOW_MS
                             ", $4::bigint) "
                             "ON CONFLICT (address) DO UPDATE SET "
                             "since_ms = CASE WHEN w.tries <= 0 OR w.since_ms <= " WATKI_NOW_MS
                             " - $2::bigint * 1000 THEN " WATKI_NOW_MS
                             " ELSE w.since_ms END, "
                             "tries = CASE WHEN w.tries <= 0 OR w.since_ms <= " WATKI_NOW_MS
                             " - $2::bigint * 1000 THEN $4::bigint ELSE w.tries + $4::bigint END "
                             "WHERE w.tries < $3::bigint OR w.since_ms <= " WATKI_NOW_MS
                             " - $2::bigint * 1000 "
                             "RETURNING tries",
                             {address, Number(windowSeconds), Number(allowed), wrong ? "1" : "0"});
                   if (!counted.Ok()) {
                       return std::nullopt;
                   }
                   if (counted.Rows() == 1) {
                       return 0;
                   }
                   const Result left = Query(link,
                                             "SELECT since_ms + $2::bigint * 1000 - " WATKI_NOW_MS
                                             " FROM wrong_codes WHERE address = $1",
                                             {address, Number(windowSeconds)});
                   const std::int64_t ms = left.Rows() == 1 ? left.Whole(0, 0) : 0;
                   return ms > 0 ? static_cast<int>(ms / 1000) + 1 : 1;
               })
            .value_or(std::nullopt);
    }

  private:
    static ClassRecord RecordOf(const Result& found) {
        return {found.Whole(0, 0), found.Whole(0, 1) != 0, found.Text(0, 2),
                found.Null(0, 3) ? std::string() : found.Text(0, 3)};
    }

    std::vector<StoredRun> RunsWhere(const char* sql, const std::vector<std::string>& parameters) {
        return WithLink([&](PGconn* link) {
                   const Result all = Query(link, sql, parameters);
                   std::vector<StoredRun> runs;
                   runs.reserve(static_cast<std::size_t>(all.Rows()));
                   for (int row = 0; row < all.Rows(); ++row) {
                       runs.push_back({all.Whole(row, 0), all.Text(row, 1), all.Text(row, 2),
                                       all.Text(row, 3), all.Text(row, 4)});
                   }
                   return runs;
               })
            .value_or(std::vector<StoredRun>());
    }

    // The layout's missing steps and the new version, in one transaction under a lock
    // that every board takes: boards started together bring it up once.
    void Migrate(PGconn* link) {
        const auto fail = [&](const std::string& what) {
            const std::string why = Scrubbed(PQerrorMessage(link), connection_);
            Query(link, "ROLLBACK");
            throw StoreUnusable("magazyn klasy w PostgreSQL (" + ShownConnection(connection_) +
                                "): " + what + (why.empty() ? "" : ": " + why));
        };
        if (!Query(link, "BEGIN").Ok() || !Query(link, LayoutLock).Ok() ||
            !Query(link, "CREATE TABLE IF NOT EXISTS classboard_layout (version INTEGER NOT NULL)")
                 .Ok()) {
            fail("nie można odczytać układu tabel");
        }
        const Result found = Query(link, "SELECT version FROM classboard_layout");
        if (!found.Ok() || found.Rows() > 1) {
            fail("nie można odczytać układu tabel");
        }
        int version = 0;
        if (found.Rows() == 0) {
            if (!Query(link, "INSERT INTO classboard_layout (version) VALUES (0)").Ok()) {
                fail("nie można zapisać układu tabel");
            }
        } else {
            version = static_cast<int>(found.Whole(0, 0));
        }
        if (version > ClassStoreSchemaVersion) {
            Query(link, "ROLLBACK");
            throw StoreUnusable("magazyn klasy w PostgreSQL (" + ShownConnection(connection_) +
                                ") ma nowszy układ (" + Number(version) +
                                ") niż ten classboard; uruchom nowszą wersję programu");
        }
        for (int step = version; step < ClassStoreSchemaVersion; ++step) {
            for (const std::string& statement :
                 LayoutStatements(static_cast<std::size_t>(step), StoreKind::Postgres)) {
                if (!Query(link, statement.c_str()).Ok()) {
                    fail("nie można zmienić układu tabel na wersję " + Number(step + 1));
                }
            }
        }
        if (!Query(link, "UPDATE classboard_layout SET version = $1",
                   {Number(ClassStoreSchemaVersion)})
                 .Ok() ||
            !Query(link, "COMMIT").Ok()) {
            fail("nie można zapisać układu tabel");
        }
    }

    // A link of the pool's, a new one while fewer than the most are open, or none when
    // the server cannot be reached.
    PGconn* Take() {
        std::unique_lock<std::mutex> hold(pool_);
        poolFree_.wait(hold, [this] { return !idle_.empty() || open_ < most_; });
        if (!idle_.empty()) {
            PGconn* link = idle_.back();
            idle_.pop_back();
            return link;
        }
        ++open_;
        hold.unlock();
        std::string why;
        PGconn* link = Connect(connection_, why);
        if (link == nullptr) {
            Give(nullptr);
        }
        return link;
    }

    void Give(PGconn* link) {
        {
            const std::lock_guard<std::mutex> hold(pool_);
            if (link != nullptr && PQstatus(link) == CONNECTION_OK &&
                PQtransactionStatus(link) == PQTRANS_IDLE) {
                idle_.push_back(link);
            } else {
                if (link != nullptr) {
                    PQfinish(link);
                }
                --open_;
            }
        }
        poolFree_.notify_one();
    }

    // `work` on a link of the pool's; once more on a new link when the first was cut
    // (every work here may be done twice: a run kept twice is kept once). Nothing when
    // no link can be made.
    template <class Work>
    auto WithLink(Work&& work) -> std::optional<decltype(work(nullptr))> {
        for (int attempt = 0; attempt < 2; ++attempt) {
            PGconn* link = Take();
            if (link == nullptr) {
                continue;
            }
            auto done = work(link);
            const bool cut = PQstatus(link) != CONNECTION_OK;
            Give(link);
            if (!cut) {
                return done;
            }
        }
        return std::nullopt;
    }

    // The listening link, on a thread of its own: the other boards' messages, gathered
    // as they come and told by class; the link made again when it is cut (and then
    // everything read again, since messages sent meanwhile are lost).
    void Listen() {
        PGconn* link = nullptr;
        auto pause = std::chrono::milliseconds(100);
        Clock::time_point swept = Clock::now();
        bool missed = false;  // a change the board could not take: it reads everything again
        while (!stopping_) {
            if (missed) {
                missed = !Tell(StoreChange{0, {}, false, true});
            }
            if (link == nullptr) {
                std::string why;
                link = Connect(connection_, why);
                if (link != nullptr && !Query(link, "LISTEN classboard").Ok()) {
                    PQfinish(link);
                    link = nullptr;
                }
                if (link == nullptr) {
                    Wait(static_cast<int>(pause.count()));
                    pause = std::min(pause * 2, std::chrono::milliseconds(5000));
                    continue;
                }
                pause = std::chrono::milliseconds(100);
                missed = !Tell(StoreChange{0, {}, false, true});
            }
            pollfd ready[2] = {{PQsocket(link), POLLIN, 0}, {wake_, POLLIN, 0}};
            const int count = ::poll(ready, 2, 20000);
            if (count < 0 && errno != EINTR) {
                break;
            }
            if ((ready[1].revents & POLLIN) != 0) {
                std::uint64_t drained = 0;
                Drain(drained);
                continue;
            }
            if (count > 0 && PQconsumeInput(link) == 0) {
                PQfinish(link);
                link = nullptr;
                continue;
            }
            // Now and then, and whenever it is quiet, the link is tried (a server that
            // went away unannounced is noticed) and old wrong codes are forgotten. This
            // comes before the messages are read: those that arrive meanwhile are read
            // with them, not left until the next wake.
            if (count == 0 || Clock::now() - swept > std::chrono::seconds(60)) {
                swept = Clock::now();
                if (!Query(link,
                           "DELETE FROM wrong_codes WHERE since_ms < " WATKI_NOW_MS " - 600000")
                         .Ok() &&
                    PQstatus(link) != CONNECTION_OK) {
                    PQfinish(link);
                    link = nullptr;
                    continue;
                }
            }
            std::map<std::int64_t, StoreChange> changes;
            while (PGnotify* message = PQnotifies(link)) {
                if (std::strcmp(message->relname, Channel) == 0) {
                    ReadMessage(message->extra, origin_, changes);
                }
                PQfreemem(message);
            }
            for (const auto& [classId, change] : changes) {
                missed = !Tell(change) || missed;
            }
        }
        if (link != nullptr) {
            PQfinish(link);
        }
    }

    // The board takes a change; one that fails in it (its memory ran out, say) must not
    // end the listening.
    bool Tell(const StoreChange& change) {
        try {
            told_(change);
            return true;
        } catch (const std::exception&) {
            return false;
        }
    }

    void Drain(std::uint64_t& count) {
        while (::read(wake_, &count, sizeof count) < 0 && errno == EINTR) {
        }
    }

    void Wait(int milliseconds) {
        pollfd wake = {wake_, POLLIN, 0};
        if (::poll(&wake, 1, milliseconds) > 0) {
            std::uint64_t drained = 0;
            Drain(drained);
        }
    }

    void StopWatching() {
        if (!watcher_.joinable()) {
            return;
        }
        stopping_ = true;
        const std::uint64_t one = 1;
        while (::write(wake_, &one, sizeof one) < 0 && errno == EINTR) {
        }
        watcher_.join();
        told_ = nullptr;
    }

    void Close() {
        StopWatching();
        const std::lock_guard<std::mutex> hold(pool_);
        for (PGconn* link : idle_) {
            PQfinish(link);
        }
        idle_.clear();
        if (wake_ >= 0) {
            ::close(wake_);
            wake_ = -1;
        }
    }

    const std::string connection_;
    const unsigned most_;
    const std::string origin_;

    std::mutex pool_;  // guards idle_ and open_
    std::condition_variable poolFree_;
    std::vector<PGconn*> idle_;
    unsigned open_ = 0;

    int wake_ = -1;
    std::atomic<bool> stopping_{false};
    std::function<void(const StoreChange&)> told_;
    std::thread watcher_;
};

}  // namespace

bool IsPostgresAddress(std::string_view database) {
    return database.rfind("postgresql://", 0) == 0 || database.rfind("postgres://", 0) == 0;
}

std::string ShownConnection(std::string_view connection) {
    return WithoutPassword(connection);
}

void HidePasswordIn(char* argument) {
    const std::string_view text(argument);
    for (const auto& [begin, end] : PasswordSpans(text)) {
        std::fill(argument + begin, argument + end, '*');
    }
}

std::unique_ptr<ClassStore> OpenPostgresStore(const std::string& connection, unsigned connections) {
    return std::make_unique<PostgresStore>(connection, connections);
}
