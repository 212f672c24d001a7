#include "lockdemo/experiment/lineage/Lineage.h"

#include <algorithm>
#include <limits>
#include <tuple>

#include "lockdemo/experiment/lineage/NumberTag.h"

namespace {

constexpr std::int32_t FromStart = -1;
constexpr std::int32_t NotKnown = -2;
constexpr std::int32_t NotPlaced = std::numeric_limits<std::int32_t>::max();

// The chain of stores in the number's order, and where each writer's stores lie in it.
struct Chain {
    std::vector<std::uint8_t> Writer;  // 0 to 5
    std::vector<std::uint32_t> Pass;
    std::vector<std::int32_t> Parent;  // the position of the store read, or FromStart
    std::array<std::vector<std::int32_t>, WriterCount> Position;

    std::size_t Size() const { return Writer.size(); }
    // Frees where each writer's stores lie, once the chain is whole and its reads known.
    void ForgetPositions() {
        for (std::vector<std::int32_t>& positions : Position) {
            std::vector<std::int32_t>().swap(positions);
        }
    }
    void Place(std::size_t w, std::size_t pass) {
        Position[w][pass] = static_cast<std::int32_t>(Writer.size());
        Writer.push_back(static_cast<std::uint8_t>(w));
        Pass.push_back(static_cast<std::uint32_t>(pass));
    }
};

class Records {
  public:
    explicit Records(const StoreLog& log) : log_(log), tag_{log.TagBits} {}

    const StoreRecord& At(std::size_t w, std::size_t pass) const { return log_.Writers[w][pass]; }
    double ReadValue(std::size_t w, std::size_t pass) const {
        return WholePart(FromBits(At(w, pass).Read));
    }
    double StoredValue(std::size_t w, std::size_t pass) const {
        return ReadValue(w, pass) + static_cast<double>(At(w, pass).Change);
    }
    // The number's bits as the writer stored them, tag and all.
    std::uint64_t StoredBits(std::size_t w, std::size_t pass) const {
        const double value = StoredValue(w, pass);
        return BitsOf(tag_.Bits > 0 ? tag_.Tagged(value, static_cast<std::uint32_t>(w + 1), pass)
                                    : value);
    }
    std::int64_t Ns(std::int64_t ticks) const {
        return static_cast<std::int64_t>(static_cast<long double>(ticks) * 1'000'000'000 /
                                         log_.TicksPerSecond);
    }
    std::int64_t StoreNs(std::size_t w, std::size_t pass) const {
        return Ns(At(w, pass).StoreTicks);
    }
    std::int64_t ReadNs(std::size_t w, std::size_t pass) const {
        const StoreRecord& r = At(w, pass);
        return Ns(r.StoreTicks - static_cast<std::int64_t>(r.ReadTicksBefore));
    }
    const StoreLog& Log() const { return log_; }
    const NumberTag& Tag() const { return tag_; }

  private:
    const StoreLog& log_;
    NumberTag tag_;
};

// Room for every store from the start: grown by doubling, the chain of a long way would
// at its peak take half as much again as it needs.
Chain EmptyChain(const StoreLog& log) {
    Chain chain;
    std::size_t total = 0;
    for (std::size_t w = 0; w < WriterCount; ++w) {
        chain.Position[w].assign(log.Writers[w].Size(), NotPlaced);
        total += log.Writers[w].Size();
    }
    chain.Writer.reserve(total);
    chain.Pass.reserve(total);
    chain.Parent.reserve(total);
    return chain;
}

// Under a lock: the serials give the order, each taking reads the one before.
Chain ChainBySerial(const Records& records, std::uint64_t& unplaced) {
    const StoreLog& log = records.Log();
    Chain chain = EmptyChain(log);
    std::size_t total = 0;
    for (const WriterLog& writer : log.Writers) {
        total += writer.Size();
    }
    constexpr std::uint64_t Empty = ~std::uint64_t{0};
    std::vector<std::uint64_t> bySerial(total, Empty);
    for (std::size_t w = 0; w < WriterCount; ++w) {
        for (std::size_t p = 0; p < log.Writers[w].Size(); ++p) {
            const std::uint64_t serial = records.At(w, p).Replaced;
            if (serial < total) {
                bySerial[serial] = (std::uint64_t{w} << 32) | p;
            }
        }
    }
    std::uint64_t previous = BitsOf(0.0);
    for (const std::uint64_t entry : bySerial) {
        if (entry == Empty) {
            break;
        }
        const std::size_t w = entry >> 32;
        const std::size_t p = entry & 0xFFFFFFFFu;
        chain.Parent.push_back(chain.Size() == 0 ? FromStart
                                                 : static_cast<std::int32_t>(chain.Size() - 1));
        if (records.At(w, p).Read != previous) {
            ++unplaced;  // it did not read the taking before it: the lock failed
            chain.Parent.back() = NotKnown;
        }
        chain.Place(w, p);
        previous = records.StoredBits(w, p);
    }
    return chain;
}

// Without a lock: from the starting value on, the next store is the one whose exchange
// returned the current store, among the writers' next stores.
using NextStores = std::array<std::size_t, WriterCount>;

// The counter before writer w began to read for its store `pass`: the earliest its store
// can have been made. A reading that did not fit the record says nothing.
std::int64_t ReadFrom(const Records& records, std::size_t w, std::size_t pass) {
    const StoreRecord& r = records.At(w, pass);
    return r.ReadTicksBefore != std::numeric_limits<std::uint32_t>::max()
               ? r.StoreTicks - static_cast<std::int64_t>(r.ReadTicksBefore)
               : std::numeric_limits<std::int64_t>::min();
}

// The writers whose next store replaced `current`. Where more than one did, a candidate
// whose writer began to read only after another writer's next store was already made
// cannot come next: that store comes before it (equal bits repeated before its read).
std::vector<std::size_t> Successors(const Records& records, const NextStores& next,
                                    std::uint64_t current) {
    std::vector<std::size_t> found;
    for (std::size_t w = 0; w < WriterCount; ++w) {
        if (next[w] < records.Log().Writers[w].Size() &&
            records.At(w, next[w]).Replaced == current) {
            found.push_back(w);
        }
    }
    if (found.size() < 2) {
        return found;
    }
    std::vector<std::size_t> possible;
    for (const std::size_t w : found) {
        const std::int64_t from = ReadFrom(records, w, next[w]);
        bool another = false;
        for (std::size_t o = 0; o < WriterCount && !another; ++o) {
            another = o != w && next[o] < records.Log().Writers[o].Size() &&
                      records.At(o, next[o]).StoreTicks < from;
        }
        if (!another) {
            possible.push_back(w);
        }
    }
    // Counter readings that contradict every candidate decide nothing.
    return possible.empty() ? found : possible;
}

// How far the chain goes on, up to `limit` stores, once writer w's next store follows.
std::size_t Reach(const Records& records, NextStores next, std::size_t w, std::size_t limit) {
    std::size_t steps = 0;
    for (; steps < limit; ++steps) {
        const std::uint64_t current = records.StoredBits(w, next[w]);
        ++next[w];
        const std::vector<std::size_t> found = Successors(records, next, current);
        if (found.empty()) {
            break;
        }
        w = found.front();
    }
    return steps;
}

Chain ChainByReplacement(const Records& records, std::uint64_t& unplaced) {
    // Two writers' next stores can have replaced equal bits only when a store later in
    // the chain repeats the current one's bits (the same writer, the same residue of its
    // count, the same value). Only one of them lets the chain go on from there: the
    // other one's successors wait behind stores not yet placed. Where both go on as far
    // as the first look reaches (a writer that runs alone for long while another waits
    // can repeat bits many times), the look goes on sixteen times as far, up to a
    // million stores: rare, so the longer looks cost next to nothing.
    constexpr std::size_t FirstLookahead = 256;
    constexpr std::size_t LongestLookahead = std::size_t{1} << 20;
    Chain chain = EmptyChain(records.Log());
    NextStores next{};
    std::uint64_t current = BitsOf(0.0);
    for (;;) {
        const std::vector<std::size_t> found = Successors(records, next, current);
        if (found.empty()) {
            return chain;
        }
        std::size_t chosen = found.front();
        if (found.size() > 1) {
            for (std::size_t limit = FirstLookahead;; limit *= 16) {
                std::size_t best = 0;
                std::size_t reaching = 0;  // how many candidates reach as far as the best
                for (const std::size_t w : found) {
                    const std::size_t reach = Reach(records, next, w, limit);
                    if (reach > best || reaching == 0) {
                        best = reach;
                        chosen = w;
                        reaching = 1;
                    } else if (reach == best) {
                        ++reaching;
                    }
                }
                if (reaching == 1) {
                    break;
                }
                if (best < limit || limit >= LongestLookahead) {
                    ++unplaced;  // told apart by nothing within reach: counted, not trusted
                    break;
                }
            }
        }
        chain.Place(chosen, next[chosen]);
        current = records.StoredBits(chosen, next[chosen]);
        ++next[chosen];
    }
}

// The store a plain read saw: the one with its bits between the reader's own previous
// store and its own store.
std::int32_t SourceOfRead(const Records& records, const Chain& chain, std::size_t w,
                          std::size_t pass, std::uint64_t& unplaced) {
    const std::int32_t low = pass == 0 ? FromStart : chain.Position[w][pass - 1];
    const std::int32_t high = chain.Position[w][pass];
    const std::uint64_t read = records.At(w, pass).Read;
    const NumberTag& tag = records.Tag();
    const std::uint32_t writer = tag.Writer(FromBits(read));
    if (writer == 0) {
        if (low == FromStart && read == BitsOf(0.0)) {
            return FromStart;
        }
        ++unplaced;
        return NotKnown;
    }
    if (writer > WriterCount) {
        ++unplaced;
        return NotKnown;
    }
    const std::vector<std::int32_t>& positions = chain.Position[writer - 1];
    const std::uint64_t modulus = tag.CountModulus();
    const std::uint64_t residue = tag.CountResidue(FromBits(read));
    std::size_t p = static_cast<std::size_t>(
        std::lower_bound(positions.begin(), positions.end(), low) - positions.begin());
    p += static_cast<std::size_t>((residue + modulus - p % modulus) % modulus);
    std::int32_t found = NotKnown;
    int matches = 0;
    for (; p < positions.size() && positions[p] < high; p += modulus) {
        if (records.StoredBits(writer - 1, p) == read) {
            found = positions[p];
            ++matches;
        }
    }
    if (matches != 1) {
        ++unplaced;
        return NotKnown;
    }
    return found;
}

LineageChange ChangeAt(const Records& records, const Chain& chain, std::int32_t i) {
    const std::size_t w = chain.Writer[i];
    const std::size_t p = chain.Pass[i];
    LineageChange change;
    change.Writer = static_cast<std::uint32_t>(w + 1);
    change.Pass = p;
    change.Read = records.ReadValue(w, p);
    change.Change = records.At(w, p).Change;
    change.Stored = records.StoredValue(w, p);
    change.AtNs = records.StoreNs(w, p);
    change.ReadAtNs = records.ReadNs(w, p);
    const std::int32_t parent = chain.Parent[i];
    if (parent >= 0) {
        change.ReadFrom = {static_cast<std::uint32_t>(chain.Writer[parent] + 1),
                           chain.Pass[parent]};
    }
    return change;
}

// The race as it happened: both writers' reads and stores, and the stores nearest the
// lost one between what the overwriting writer read and its store.
LineageExample TellExample(const Records& records, const Chain& chain, std::int32_t lost,
                           std::int32_t overwrite) {
    LineageExample example;
    example.Lost = ChangeAt(records, chain, lost);
    example.Overwrite = ChangeAt(records, chain, overwrite);
    // A store's counter reading comes after it, and a writer stopped in between reads it
    // late: any store after it in the number's order was made later still, so the
    // earliest reading of the stores from it on up to the overwrite is when it had been
    // made by. These times follow the stores' order.
    // The stores told one by one: from the first after the earlier of the two reads'
    // sources (so the stores that the later read saw and the earlier did not are told
    // too), three before the lost one and three after it, and all of them where that
    // leaves out no more than three.
    const std::int32_t lostSource = chain.Parent[lost];
    const std::int32_t first =
        (lostSource >= FromStart ? std::min(lostSource, chain.Parent[overwrite])
                                 : chain.Parent[overwrite]) +
        1;
    const std::int32_t from = lost - 3 - first > 3 ? lost - 3 : first;
    const std::int32_t to = overwrite - (lost + 4) > 3 ? lost + 4 : overwrite;
    std::vector<std::int64_t> madeBy(static_cast<std::size_t>(overwrite - from + 1));
    std::int64_t earliest = records.StoreNs(chain.Writer[overwrite], chain.Pass[overwrite]);
    for (std::int32_t i = overwrite; i >= from; --i) {
        earliest = std::min(earliest, records.StoreNs(chain.Writer[i], chain.Pass[i]));
        madeBy[i - from] = earliest;
    }
    example.Lost.AtNs = madeBy[lost - from];

    // Steps in time, and at one time in the number's order: a store at twice its
    // position, a read just after the store it saw, which it cannot precede.
    struct Placed {
        LineageStep Step;
        std::int32_t Order;
    };
    std::vector<Placed> steps;
    for (std::int32_t i = from; i <= overwrite; i = i + 1 == to ? overwrite : i + 1) {
        const LineageChange c = ChangeAt(records, chain, i);
        steps.push_back({{madeBy[i - from], c.Writer, true, c.Stored, c.Change, {}}, 2 * i});
    }
    // The stores not told, before the first told one and between the last told one and
    // the overwrite: said by their count.
    const auto skipped = [&](std::int32_t start, std::int32_t count, std::int64_t at) {
        if (count > 0) {
            LineageStep step{at, 0, true, 0, 0, {}};
            step.Skipped = static_cast<std::uint64_t>(count);
            steps.push_back({step, 2 * start});
        }
    };
    skipped(first, from - first, madeBy[0]);
    skipped(to, overwrite - to, madeBy[to - from]);
    // A read's reading is taken before it loads, a store's after it is made, so a read
    // can carry an earlier reading than the store it saw: where that store is among the
    // steps (told, or counted among those not told), the read is told after it, at its
    // time if that is later. A read of a store before all the steps keeps its reading,
    // and at the same reading as a store comes first.
    for (const LineageChange* c : {&example.Lost, &example.Overwrite}) {
        const std::int32_t source = c == &example.Lost ? lostSource : chain.Parent[overwrite];
        Placed read{{c->ReadAtNs, c->Writer, false, c->Read, 0, c->ReadFrom}, -1};
        if (source >= first) {
            const std::int32_t step = source < from ? first : source >= to ? to : source;
            read.Step.AtNs = std::max(read.Step.AtNs, madeBy[std::max(step, from) - from]);
            read.Order = 2 * step + 1;
        }
        steps.push_back(read);
    }
    std::sort(steps.begin(), steps.end(), [](const Placed& a, const Placed& b) {
        return std::tuple(a.Step.AtNs, a.Order) < std::tuple(b.Step.AtNs, b.Order);
    });
    for (const Placed& placed : steps) {
        example.Steps.push_back(placed.Step);
    }
    return example;
}

// The chain of the way's stores in the number's order, each with the store it read, as
// the log's kind tells them.
Chain ChainOf(const Records& records, std::uint64_t& unplaced) {
    const StoreLog& log = records.Log();
    if (log.Kind == StoreKind::LockSerial) {
        return ChainBySerial(records, unplaced);
    }
    Chain chain = ChainByReplacement(records, unplaced);
    const auto n = static_cast<std::int32_t>(chain.Size());
    chain.Parent.resize(chain.Size());
    for (std::int32_t i = 0; i < n; ++i) {
        chain.Parent[i] =
            log.Kind == StoreKind::LoadThenExchange
                ? SourceOfRead(records, chain, chain.Writer[i], chain.Pass[i], unplaced)
                : i - 1;  // a compare-and-swap read what it replaced
    }
    return chain;
}

// The final value's ancestry: what it was built from (1), and what not (0).
std::vector<std::uint8_t> Ancestry(const Chain& chain) {
    const auto n = static_cast<std::int32_t>(chain.Size());
    std::vector<std::uint8_t> kept(static_cast<std::size_t>(n), 0);
    for (std::int32_t i = n - 1; i >= 0; i = chain.Parent[i]) {
        kept[i] = 1;
    }
    return kept;
}

// For each store, the first later store whose ancestry lacks it: the first whose read
// came before it, for any store after it that reads it or a store after it either holds
// it or comes after one that does not. One pass with a stack of the stores still
// waiting; NotKnown for a store no later one overwrote.
std::vector<std::int32_t> FirstOverwrites(const Chain& chain) {
    const auto n = static_cast<std::int32_t>(chain.Size());
    std::vector<std::int32_t> overwrite(static_cast<std::size_t>(n), NotKnown);
    std::vector<std::int32_t> waiting;
    for (std::int32_t j = 0; j < n; ++j) {
        while (!waiting.empty() && waiting.back() > chain.Parent[j]) {
            overwrite[waiting.back()] = j;
            waiting.pop_back();
        }
        waiting.push_back(j);
    }
    return overwrite;
}

// Every placed store's change added up, the lost ones apart with whose store overwrote
// each; the lost stores' positions, in the chain's order.
std::vector<std::int32_t> CountChanges(const Records& records, const Chain& chain,
                                       const std::vector<std::uint8_t>& kept,
                                       const std::vector<std::int32_t>& overwrite, Lineage& lineage,
                                       LostChangeSeen seen, void* context) {
    const auto n = static_cast<std::int32_t>(chain.Size());
    std::vector<std::int32_t> lost;
    lost.reserve(static_cast<std::size_t>(std::count(kept.begin(), kept.end(), 0)));
    for (std::int32_t i = 0; i < n; ++i) {
        const StoreRecord& r = records.At(chain.Writer[i], chain.Pass[i]);
        lineage.SumOfChanges += r.Change;
        if (kept[i] == 0) {
            lost.push_back(i);
            lineage.LostSum += r.Change;
            if (seen != nullptr) {
                seen(context, chain.Writer[i] + 1u,
                     records.StoreNs(chain.Writer[i], chain.Pass[i]));
            }
            if (overwrite[i] >= 0) {
                ++lineage.OverwrittenBy[chain.Writer[i]][chain.Writer[overwrite[i]]];
            }
        }
    }
    lineage.Lost = lost.size();
    return lost;
}

// Examples spread over the time in which changes were lost, not only its first
// microseconds: for each tenth of it, the first lost change from its middle on. The very
// first losses come while the writers' first passes are still slow, and are not what the
// rest of the way shows. Each pick comes after the one before and leaves enough for the
// examples still to tell, so there are as many as there are losses, up to ten, however
// they crowd.
std::vector<LineageExample> SpreadExamples(const Records& records, const Chain& chain,
                                           const std::vector<std::int32_t>& lost,
                                           const std::vector<std::int32_t>& overwrite) {
    std::vector<LineageExample> examples;
    if (lost.empty()) {
        return examples;
    }
    const auto at = [&](std::size_t k) {
        return records.StoreNs(chain.Writer[lost[k]], chain.Pass[lost[k]]);
    };
    const std::int64_t first = at(0);
    const std::int64_t span = at(lost.size() - 1) - first + 1;
    const std::size_t count = std::min(lost.size(), LineageExampleCount);
    std::size_t pick = 0;
    for (std::size_t example = 0; example < count; ++example) {
        const std::int64_t middle = first + span * static_cast<std::int64_t>(2 * example + 1) /
                                                static_cast<std::int64_t>(2 * LineageExampleCount);
        while (pick < lost.size() && at(pick) < middle) {
            ++pick;
        }
        pick = std::min(pick, lost.size() - (count - example));
        const std::int32_t i = lost[pick++];
        if (overwrite[i] >= 0 && chain.Parent[overwrite[i]] != NotKnown) {
            examples.push_back(TellExample(records, chain, i, overwrite[i]));
        }
    }
    return examples;
}

}  // namespace

Lineage TraceLineage(const StoreLog& log, std::uint64_t storesMade, LostChangeSeen seen,
                     void* context) {
    Lineage lineage;
    const Records records(log);
    for (const WriterLog& writer : log.Writers) {
        lineage.Recorded += writer.Size();
    }
    Chain chain = ChainOf(records, lineage.Unplaced);
    const std::size_t n = chain.Size();
    lineage.Stores = n;
    lineage.Complete = lineage.Recorded == storesMade && lineage.Stores == storesMade;
    if (n == 0) {
        return lineage;
    }
    lineage.CoveredSeconds =
        static_cast<double>(records.StoreNs(chain.Writer[n - 1], chain.Pass[n - 1])) / 1e9;
    lineage.FinalValue = records.StoredValue(chain.Writer[n - 1], chain.Pass[n - 1]);
    chain.ForgetPositions();  // not needed from here on

    const std::vector<std::uint8_t> kept = Ancestry(chain);
    const std::vector<std::int32_t> overwrite = FirstOverwrites(chain);
    const std::vector<std::int32_t> lost =
        CountChanges(records, chain, kept, overwrite, lineage, seen, context);
    lineage.Examples = SpreadExamples(records, chain, lost, overwrite);
    return lineage;
}
