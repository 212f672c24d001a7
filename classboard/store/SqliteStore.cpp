#include "classboard/store/SqliteStore.h"

#include <fcntl.h>
#include <sqlite3.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <mutex>

#include "classboard/store/Schema.h"

namespace {

// Owns one prepared statement for the length of a scope. A statement that could not be prepared
// stays null, and Step then answers SQLITE_ERROR, so callers check only the step's result.
// Parameters are numbered from 1, as in ?1, but columns from 0.
class Statement {
  public:
    Statement(sqlite3* db, const char* sql) {
        if (sqlite3_prepare_v2(db, sql, -1, &statement_, nullptr) != SQLITE_OK) {
            statement_ = nullptr;
        }
    }
    ~Statement() { sqlite3_finalize(statement_); }
    // A copy would finalize the same statement twice.
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;
    bool Ready() const { return statement_ != nullptr; }
    void Bind(int at, const std::string& text) {
        // SQLITE_TRANSIENT makes SQLite copy the text at once, so the string may be gone before
        // Step.
        sqlite3_bind_text(statement_, at, text.data(), static_cast<int>(text.size()),
                          SQLITE_TRANSIENT);
    }
    void Bind(int at, std::int64_t value) { sqlite3_bind_int64(statement_, at, value); }
    int Step() { return statement_ == nullptr ? SQLITE_ERROR : sqlite3_step(statement_); }
    std::int64_t Whole(int column) { return sqlite3_column_int64(statement_, column); }
    std::string Text(int column) {
        // The pointer lasts only until the next Step or the finalizing, hence the copy. NULL
        // becomes an empty string: a class with no token yet reads as "". The byte count is asked
        // for after the text, so it measures the UTF-8 form and keeps embedded zero bytes.
        const unsigned char* text = sqlite3_column_text(statement_, column);
        return text == nullptr
                   ? std::string()
                   : std::string(
                         reinterpret_cast<const char*>(text),
                         static_cast<std::size_t>(sqlite3_column_bytes(statement_, column)));
    }

  private:
    sqlite3_stmt* statement_ = nullptr;
};

// An extended result code carries its primary code in the low eight bits: 778, a failed write,
// gives 10 (SQLITE_IOERR), so it is not taken for a full store.
bool IsFull(int code) {
    return (code & 0xff) == SQLITE_FULL;
}

class SqliteStore final : public ClassStore {
  public:
    SqliteStore(const std::string& path, std::int64_t largestBytes) {
        namespace fs = std::filesystem;
        std::error_code ignored;
        const fs::path folder = fs::path(path).parent_path();
        if (!folder.empty()) {
            // A failure here needs no report of its own: the open below fails too and gives the
            // system's reason.
            fs::create_directories(folder, ignored);
        }
        // The lock is taken on the file itself, open for as long as the store is: flock
        // is apart from SQLite's own record locks, and the kernel lets it go however the
        // process ends. The descriptor is closed only after SQLite has closed its own, as
        // closing a descriptor of the file drops a process's record locks.
        lock_ = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
        if (lock_ < 0) {
            throw StoreUnusable("nie można otworzyć magazynu klasy " + path + ": " +
                                std::strerror(errno));
        }
        // LOCK_NB refuses at once instead of waiting. The lock belongs to this one opening of the
        // file, so a second store on the same path is refused even within one process.
        if (::flock(lock_, LOCK_EX | LOCK_NB) != 0) {
            const bool held = errno == EWOULDBLOCK;
            ::close(lock_);
            throw StoreUnusable(
                held ? "magazyn klasy " + path +
                           " jest już otwarty przez inną tablicę klasy (classboard); "
                           "zamknij ją albo podaj inny plik: --database PLIK"
                     : "nie można zablokować magazynu klasy " + path + ": " + std::strerror(errno));
        }
        // No SQLITE_OPEN_CREATE is needed, as the open above has already made the file, and SQLite
        // takes an empty file for an empty database. A failed opening usually still leaves a
        // handle, which holds the message and has to be closed.
        if (sqlite3_open_v2(path.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_FULLMUTEX,
                            nullptr) != SQLITE_OK) {
            const std::string why = db_ ? sqlite3_errmsg(db_) : "brak pamięci";
            Close();
            throw StoreUnusable("nie można otworzyć magazynu klasy " + path + ": " + why);
        }
        // WAL: a committed transaction is in the log before COMMIT returns, so killing
        // the process loses nothing answered; synchronous=FULL syncs the log at every
        // commit, so a power loss does not either (NORMAL would let the last commits go
        // then, and a run answered "przyjęto" must not).
        const std::string pragmas =
            "PRAGMA journal_mode=WAL; PRAGMA synchronous=FULL; PRAGMA foreign_keys=ON;";
        if (!Run(pragmas) || !Migrate()) {
            const std::string why = sqlite3_errmsg(db_);
            Close();
            throw StoreUnusable("plik " + path + " nie jest magazynem klasy: " + why);
        }
        sqlite3_busy_timeout(db_, 5000);
        if (largestBytes > 0) {
            Statement size(db_, "PRAGMA page_size");
            size.Step();
            // SQLite limits pages, not bytes, and the division rounds down: 1000000 bytes with
            // pages of 4096 give 244 pages. At least one page is asked for, and SQLite does not
            // set the limit below the file's present size.
            const std::int64_t pages = std::max<std::int64_t>(1, largestBytes / size.Whole(0));
            Run("PRAGMA max_page_count=" + std::to_string(pages));
        }
    }

    ~SqliteStore() override { Close(); }

    ClassRecord OpenClass(const std::string& codeDigest, const std::string& startedAt) override {
        const std::lock_guard<std::mutex> hold(mutex_);
        {
            // Opening a known class again inserts nothing and keeps its first started_at. The
            // conflict clause relies on the layout making code_digest unique; without that the
            // statement would not prepare.
            Statement add(db_,
                          "INSERT INTO classes (code_digest, started_at) VALUES (?1, ?2) "
                          "ON CONFLICT (code_digest) DO NOTHING");
            add.Bind(1, codeDigest);
            add.Bind(2, startedAt);
            const int stepped = add.Step();
            if (stepped != SQLITE_DONE) {
                throw StoreUnusable(std::string("nie można zapisać klasy w magazynie: ") +
                                    sqlite3_errmsg(db_));
            }
        }
        // The count is 1 for a new row and 0 when the conflict skipped it. It belongs to the
        // connection, so the mutex has to be held from the insert to here.
        const bool made = sqlite3_changes(db_) == 1;
        Statement find(db_,
                       "SELECT id, revealed, started_at, token_digest FROM classes "
                       "WHERE code_digest = ?1");
        find.Bind(1, codeDigest);
        if (find.Step() != SQLITE_ROW) {
            throw StoreUnusable(std::string("nie można odczytać klasy z magazynu: ") +
                                sqlite3_errmsg(db_));
        }
        return {find.Whole(0), find.Whole(1) != 0, find.Text(2), find.Text(3), made};
    }

    // Adds the run or finds the one already held with the same class and digest, whose id is then
    // returned. The answer is prepared before COMMIT but returned only if COMMIT succeeds.
    KeepAnswer Keep(std::int64_t classId, const NewRun& run) override {
        const std::lock_guard<std::mutex> hold(mutex_);
        // IMMEDIATE takes the write lock now, so a store that cannot be written is noticed before
        // the insert.
        int code = sqlite3_exec(db_, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
        if (code != SQLITE_OK) {
            return {IsFull(code) ? Kept::Full : Kept::Unwritable, 0};
        }
        KeepAnswer answer;
        {
            Statement add(db_,
                          "INSERT INTO runs (class_id, digest, kind, name, received_at, json) "
                          "VALUES (?1, ?2, ?3, ?4, ?5, ?6) "
                          "ON CONFLICT (class_id, digest) DO NOTHING");
            add.Bind(1, classId);
            add.Bind(2, run.Digest);
            add.Bind(3, run.Kind);
            add.Bind(4, run.Name);
            add.Bind(5, run.ReceivedAt);
            add.Bind(6, run.Json);
            code = add.Step();
        }
        if (code == SQLITE_DONE && sqlite3_changes(db_) == 1) {
            answer = {Kept::Stored, sqlite3_last_insert_rowid(db_)};
        } else if (code == SQLITE_DONE) {
            Statement find(db_, "SELECT id FROM runs WHERE class_id = ?1 AND digest = ?2");
            find.Bind(1, classId);
            find.Bind(2, run.Digest);
            code = find.Step();
            answer = {Kept::Duplicate, code == SQLITE_ROW ? find.Whole(0) : 0};
            // Finding the row counts as success, so a duplicate also goes through COMMIT, which
            // ends the transaction.
            code = code == SQLITE_ROW ? SQLITE_DONE : code;
        }
        if (code == SQLITE_DONE) {
            code = sqlite3_exec(db_, "COMMIT", nullptr, nullptr, nullptr);
        }
        if (code != SQLITE_OK && code != SQLITE_DONE) {
            // Without this the transaction could stay open and the next BEGIN would fail. SQLite
            // may have rolled back by itself on a full disk; this statement then fails harmlessly
            // and its result is not used.
            sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
            return {IsFull(code) ? Kept::Full : Kept::Unwritable, 0};
        }
        return answer;
    }

    bool SetRevealed(std::int64_t classId) override {
        const std::lock_guard<std::mutex> hold(mutex_);
        Statement set(db_, "UPDATE classes SET revealed = 1 WHERE id = ?1");
        set.Bind(1, classId);
        return set.Step() == SQLITE_DONE;
    }

    std::vector<StoredRun> Runs(std::int64_t classId) override {
        const std::lock_guard<std::mutex> hold(mutex_);
        Statement all(db_,
                      "SELECT id, kind, name, json, received_at FROM runs WHERE class_id = ?1 "
                      "ORDER BY id");
        all.Bind(1, classId);
        std::vector<StoredRun> runs;
        while (all.Step() == SQLITE_ROW) {
            runs.push_back({all.Whole(0), all.Text(1), all.Text(2), all.Text(3), all.Text(4)});
        }
        return runs;
    }

    int SchemaVersion() override {
        const std::lock_guard<std::mutex> hold(mutex_);
        return UserVersion();
    }

    // Gives no value both for an unknown id and for a failed read. The record's last field, set
    // only by OpenClass, keeps its default.
    std::optional<ClassRecord> ReadClass(std::int64_t classId) override {
        const std::lock_guard<std::mutex> hold(mutex_);
        Statement find(db_,
                       "SELECT id, revealed, started_at, token_digest FROM classes WHERE id = ?1");
        find.Bind(1, classId);
        if (find.Step() != SQLITE_ROW) {
            return std::nullopt;
        }
        return ClassRecord{find.Whole(0), find.Whole(1) != 0, find.Text(2), find.Text(3)};
    }

    // Without `replace` the first digest given stays, and a later caller gets that one back
    // instead of its own. The result is read back from the row, under the same hold of the mutex,
    // and is empty when the update fails or the class does not exist.
    std::string GiveToken(std::int64_t classId, const std::string& tokenDigest,
                          bool replace) override {
        const std::lock_guard<std::mutex> hold(mutex_);
        Statement give(db_,
                       "UPDATE classes SET token_digest = ?2 "
                       "WHERE id = ?1 AND (?3 OR token_digest IS NULL)");
        give.Bind(1, classId);
        give.Bind(2, tokenDigest);
        give.Bind(3, std::int64_t{replace ? 1 : 0});
        if (give.Step() != SQLITE_DONE) {
            return {};
        }
        Statement find(db_, "SELECT token_digest FROM classes WHERE id = ?1");
        find.Bind(1, classId);
        return find.Step() == SQLITE_ROW ? find.Text(0) : std::string();
    }

  private:
    bool Run(const std::string& sql) {
        return sqlite3_exec(db_, sql.c_str(), nullptr, nullptr, nullptr) == SQLITE_OK;
    }

    // A new, empty file reads as 0, so -1 is left to mean that the version could not be read. It
    // takes no lock: SchemaVersion already holds the mutex, which is not recursive.
    int UserVersion() {
        Statement version(db_, "PRAGMA user_version");
        return version.Step() == SQLITE_ROW ? static_cast<int>(version.Whole(0)) : -1;
    }

    // Each missing step of the layout in one transaction with its version.
    bool Migrate() {
        const int version = UserVersion();
        if (version < 0) {
            return false;
        }
        if (version > ClassStoreSchemaVersion) {
            // The name belongs to the connection, so it is copied before Close. Close is called
            // here because the destructor does not run when the constructor throws.
            const std::string path = sqlite3_db_filename(db_, "main");
            Close();
            throw StoreUnusable("magazyn klasy " + path + " ma nowszy układ (" +
                                std::to_string(version) +
                                ") niż ten classboard; uruchom nowszą wersję programu");
        }
        // A step's index is the version it starts from: a store at version 1 begins with step 1
        // and records 2.
        for (int step = version; step < ClassStoreSchemaVersion; ++step) {
            if (!Run("BEGIN IMMEDIATE")) {
                return false;
            }
            bool done = true;
            for (const std::string& statement :
                 LayoutStatements(static_cast<std::size_t>(step), StoreKind::Sqlite)) {
                done = done && Run(statement);
            }
            // user_version is part of the transaction, so a rollback restores the old number with
            // the old tables, and the next opening tries the same step again.
            if (!done || !Run("PRAGMA user_version=" + std::to_string(step + 1)) ||
                !Run("COMMIT")) {
                Run("ROLLBACK");
                return false;
            }
        }
        return true;
    }

    // Can be called twice, since each handle is reset once closed. The database goes first and the
    // locked descriptor after it.
    void Close() {
        if (db_ != nullptr) {
            sqlite3_close_v2(db_);
            db_ = nullptr;
        }
        if (lock_ >= 0) {
            ::close(lock_);
            lock_ = -1;
        }
    }

    // Held through a whole public method, because the change count and last row id belong to the
    // connection and another thread's insert would overwrite them.
    std::mutex mutex_;
    sqlite3* db_ = nullptr;
    int lock_ = -1;
};

}  // namespace

std::unique_ptr<ClassStore> OpenSqliteStore(const std::string& path, std::int64_t largestBytes) {
    return std::make_unique<SqliteStore>(path, largestBytes);
}
