#pragma once

// What each address of the board answers. Students' machines post runs with the class
// code; the teacher's board (its page, its state, its events, the reveal and the save)
// needs the teacher's token, and is served to this machine alone unless the teacher
// asked for it elsewhere (--board-remote). Every refusal is one Polish sentence in JSON
// with its status; a refusal takes nothing away from what the board took before.

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <vector>

#include "classboard/board/BoardView.h"
#include "classboard/board/WrongCodes.h"
#include "classboard/http/HttpServer.h"
#include "classboard/store/ClassStore.h"

struct BoardSettings {
    std::string ClassCode;
    std::string Token;
    bool RemoteBoard = false;
    std::string SaveFolderParent;  // where "Zapisz klasę" makes its folder
    // This machine's own addresses: a request from one of them comes from the teacher's
    // machine as one on loopback does.
    std::vector<std::string> OwnAddresses;
    // Where Token is empty: the class's token as the store keeps it, given by another
    // board of a shared store.
    std::string TokenDigest;
};

class BoardService {
  public:
    BoardService(ClassStore& store, std::int64_t classId, bool revealed, BoardSettings settings);

    HttpResponse Answer(const HttpRequest& request);
    // The answer to a request refused before it was read whole (413, 408).
    static HttpResponse Refusal(int status);

    // Where each change of the board is told (the server's event streams).
    void OnChange(std::function<void(const std::string&)> publish);

    // The board's state as its event carries it.
    std::string StateEvent();

    // What another board on a shared store changed in this class (the store's thread
    // tells it): its runs counted, the reveal and a new token taken, the page told.
    void TakeChanges(const StoreChange& change);

    // For tests and the benchmark's load: changes of the board since the start.
    std::uint64_t Version() const { return version_; }

  private:
    HttpResponse Upload(const HttpRequest& request);
    HttpResponse State();
    HttpResponse Reveal();
    HttpResponse Save();
    bool HoldsToken(const HttpRequest& request);
    void Changed();
    void Count(const BoardRun& run);  // with mutex_ held
    bool Revealed();

    ClassStore& store_;
    std::int64_t classId_;
    BoardSettings settings_;
    WrongCodes wrongCodes_;
    std::function<void(const std::string&)> publish_;
    // Held from a change's number to its event's publishing, so that events go out in the
    // order of their numbers and the newest is the last.
    std::mutex publishing_;

    std::mutex mutex_;  // guards what follows
    std::set<std::string> ran_;
    std::set<std::string> guessed_;
    bool revealed_ = false;
    std::string tokenDigest_;
    std::atomic<std::uint64_t> version_{0};
    // The revealed part, made once for each version of the board that is read.
    std::uint64_t shownVersion_ = UINT64_MAX;
    std::string shown_;
    std::mutex showing_;
};
