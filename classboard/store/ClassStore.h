#pragma once

// Where a class's runs are kept, behind one small interface: the board asks it to keep a
// run, and answers "przyjęto" only once the store says the run is durable. SQLite is the
// store today (SqliteStore.h); another kind of store comes in beside it by implementing
// the same calls with the same schema version.

#include <cstdint>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

// The store's layout: the tables of a class and of its runs. A store made by a later
// layout is refused; an earlier one is brought up to this one when opened.
inline constexpr int ClassStoreSchemaVersion = 1;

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
};
