#pragma once

// Where a class's runs are kept, behind one small interface: the board asks it to keep a
// run, and answers "przyjęto" only once the store says the run is durable. SQLite is the
// store of one board (SqliteStore.h); PostgreSQL the store that several boards share
// (PostgresStore.h). Both lay out their tables from one description (Schema.h).

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

// The store's layout: the tables of a class and of its runs. A store made by a later
// layout is refused; an earlier one is brought up to this one when opened.
inline constexpr int ClassStoreSchemaVersion = 2;

// A store that cannot be used at all (not a store, held by another classboard, of a newer
// layout): the program says the message and ends.
struct StoreUnusable : std::runtime_error {
    using std::runtime_error::runtime_error;
};

struct NewRun {
    std::string Kind;    // "comparebench" or "lockdemo"
    std::string Name;    // the machine's name as sent
    std::string Digest;  // the run's identity within its class
    std::string Json;    // the run as checked
    std::string ReceivedAt;
};

struct StoredRun {
    std::int64_t Id = 0;
    std::string Kind;
    std::string Name;
    std::string Json;
    std::string ReceivedAt;
};

enum class Kept {
    Stored,      // committed: it survives the process being killed from now on
    Duplicate,   // the same run was stored before; Id is that run's
    Full,        // no room (the disk, or the store's own limit): nothing was taken
    Unwritable,  // any other failure to write: nothing was taken
};

struct KeepAnswer {
    Kept Outcome = Kept::Unwritable;
    std::int64_t Id = 0;
};

struct ClassRecord {
    std::int64_t Id = 0;
    bool Revealed = false;
    std::string StartedAt;
    std::string TokenDigest;  // the teacher's token as BoardTokenDigest keeps it; empty: none
    bool Made = false;        // made by this opening: no class had the code before
};

// What another board on the same store changed, as the store tells this one.
struct StoreChange {
    std::int64_t ClassId = 0;
    std::vector<std::int64_t> RunIds;  // runs it took
    bool ClassChanged = false;         // revealed, or given a new token
    // The telling may have missed changes (this board began listening, or its link to
    // the store was cut): everything is to be read again.
    bool Everything = false;
};

class ClassStore {
  public:
    virtual ~ClassStore() = default;
    // The class known by this code's digest, made when there is none.
    virtual ClassRecord OpenClass(const std::string& codeDigest, const std::string& startedAt) = 0;
    virtual KeepAnswer Keep(std::int64_t classId, const NewRun& run) = 0;
    virtual bool SetRevealed(std::int64_t classId) = 0;
    // In the order they were taken.
    virtual std::vector<StoredRun> Runs(std::int64_t classId) = 0;
    virtual int SchemaVersion() = 0;

    virtual std::optional<ClassRecord> ReadClass(std::int64_t classId) = 0;
    // Gives the class this token digest (where it has none, or always with `replace`);
    // returns the digest the class holds after it, empty when the store failed.
    virtual std::string GiveToken(std::int64_t classId, const std::string& tokenDigest,
                                  bool replace) = 0;

    // Whether several boards may serve the store's classes at once. A shared store tells
    // each board what the others changed, and counts wrong codes for all of them.
    virtual bool Shared() const { return false; }
    // From now on `told` hears the other boards' changes, on a thread of the store's,
    // until it is called again (an empty function: no more, once it returns).
    virtual void Watch(std::function<void(const StoreChange&)> told) { (void)told; }
    // The class's runs among `ids`, in the order they were taken.
    virtual std::vector<StoredRun> RunsWithIds(std::int64_t classId,
                                               const std::vector<std::int64_t>& ids);
    // A class code from `address`, `wrong` or not, counted over `windowSeconds` for every
    // board on a shared store as WrongCodes::Tried counts it for one board: 0 when the
    // address is within its limit (a wrong code now counted), else the seconds to wait;
    // nothing when the store could not count (the board then counts alone).
    virtual std::optional<int> CodeTried(const std::string& address, bool wrong, int allowed,
                                         int windowSeconds);
};
