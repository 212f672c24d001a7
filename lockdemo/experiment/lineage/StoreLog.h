#pragma once

// What each writer of lockdemo --experiment records of each of its stores of the
// number, for the lineage of the changes: kept in chunks the writer adds as it goes, so
// that no record is moved while the writers run, against a budget the six share.

#include <array>
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "lockdemo/WriterCount.h"

struct StoreRecord {
    std::uint64_t Read;       // the bits of the number the writer read
    std::uint64_t Replaced;   // what its store replaced; under a lock, the taking's serial
    std::int64_t StoreTicks;  // the performance counter after the store, from the way's start
    // How long before that the writer began to read (under a lock: began to take it).
    std::uint32_t ReadTicksBefore;
    std::int32_t Change;
};

// How many stores one way may record in all: 16 Mi records of 32 bytes, half a gibibyte
// at most, with room for the analysis under 1 GiB.
inline constexpr std::size_t StoreRecordBudget = std::size_t{1} << 24;

class WriterLog {
  public:
    static constexpr std::size_t ChunkShift = 16;
    static constexpr std::size_t ChunkSize = std::size_t{1} << ChunkShift;

    std::size_t Size() const { return size_; }
    const StoreRecord& operator[](std::size_t i) const {
        return chunks_[i >> ChunkShift][i & (ChunkSize - 1)];
    }
    // Appends, taking a new chunk from the budget when the last is full; false when the
    // budget is spent (the record is then not kept).
    bool Append(const StoreRecord& record, std::atomic<std::size_t>& budget) {
        if ((size_ & (ChunkSize - 1)) == 0 && size_ >> ChunkShift == chunks_.size()) {
            if (budget.fetch_add(ChunkSize, std::memory_order_relaxed) + ChunkSize >
                StoreRecordBudget) {
                return false;
            }
            chunks_.push_back(std::make_unique_for_overwrite<StoreRecord[]>(ChunkSize));
        }
        chunks_[size_ >> ChunkShift][size_ & (ChunkSize - 1)] = record;
        ++size_;
        return true;
    }

  private:
    std::vector<std::unique_ptr<StoreRecord[]>> chunks_;
    std::size_t size_ = 0;
};

// How a way's stores were made, which says how the lineage finds whose store each read.
enum class StoreKind {
    // Under a lock: Replaced is the taking's serial, and each taking read the one before.
    LockSerial,
    // A compare-and-swap loop: the store read exactly what it replaced.
    CompareAndSwap,
    // A plain load, then an exchange: the exchange returned what it replaced; the load
    // saw a store at or after the writer's own previous one, named by the number's tag.
    LoadThenExchange,
};

// One way's records, each writer's in the order it stored.
struct StoreLog {
    StoreKind Kind = StoreKind::LockSerial;
    int TagBits = 0;  // the tag in the number's fraction (NumberTag); 0 under a lock
    std::int64_t TicksPerSecond = 1;
    std::array<WriterLog, WriterCount> Writers;
};
