// classboard: the class's board. Students' machines post their runs; the teacher's
// browser shows the board; every run answered "przyjęto" is already in the store.

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "classboard/Addresses.h"
#include "classboard/Options.h"
#include "classboard/board/BoardService.h"
#include "classboard/board/Secrets.h"
#include "classboard/http/HttpServer.h"
#include "classboard/store/PostgresStore.h"
#include "classboard/store/SqliteStore.h"
#include "platform/Browser.h"
#include "platform/ResultFolder.h"

namespace {

// The board's link carries the teacher's token: it is handed to the browser in a page
// only this user can read (in the user's runtime folder, which is theirs alone and
// emptied at logout), never on the command line, which every user of the machine can
// list. The page sends the browser on to the board with the token in the link's
// fragment, which no browser sends to a server.
std::string WriteBoardLink(const std::string& link, unsigned port) {
    namespace fs = std::filesystem;
    const char* runtime = std::getenv("XDG_RUNTIME_DIR");
    fs::path folder;
    if (runtime != nullptr && *runtime == '/') {
        folder = runtime;
    } else {
        folder = fs::temp_directory_path() / ("watki-" + std::to_string(::getuid()));
        ::mkdir(folder.c_str(), 0700);
        struct stat status {};
        if (::lstat(folder.c_str(), &status) != 0 || !S_ISDIR(status.st_mode) ||
            status.st_uid != ::getuid() || (status.st_mode & 077) != 0) {
            return {};
        }
    }
    const fs::path page = folder / ("tablica-klasy-" + std::to_string(port) + ".html");
    ::unlink(page.c_str());
    const int file =
        ::open(page.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (file < 0) {
        return {};
    }
    const std::string html =
        "<!DOCTYPE html>\n<html lang=\"pl\"><head><meta charset=\"utf-8\">"
        "<meta http-equiv=\"refresh\" content=\"0;url=" +
        link + "\"><title>Tablica klasy</title></head><body><p><a href=\"" + link +
        "\">Tablica klasy</a></p></body></html>\n";
    const bool written =
        ::write(file, html.data(), html.size()) == static_cast<ssize_t>(html.size());
    ::close(file);
    return written ? page.string() : std::string();
}

int Run(const ClassboardOptions& options) {
    std::string database = options.Database;
    const bool postgres = IsPostgresAddress(database);
    if (database.empty()) {
        const std::string folder = ResultFolder();
        if (folder.empty()) {
            std::fputs("classboard: nie wiadomo, gdzie jest folder domowy; podaj --database PLIK\n",
                       stderr);
            return 1;
        }
        MakeResultFolder(folder);
        database = folder + "klasa.sqlite";
    }
    // Signals are taken by the main thread alone, by sigwait: the server's threads never
    // see them.
    sigset_t stop;
    ::sigemptyset(&stop);
    ::sigaddset(&stop, SIGINT);
    ::sigaddset(&stop, SIGTERM);
    ::sigaddset(&stop, SIGHUP);
    ::pthread_sigmask(SIG_BLOCK, &stop, nullptr);
    ::signal(SIGPIPE, SIG_IGN);

    std::unique_ptr<ClassStore> store;
    try {
        store = postgres ? OpenPostgresStore(database)
                         : OpenSqliteStore(database, options.LargestStoreBytes);
    } catch (const StoreUnusable& error) {
        std::fprintf(stderr, "classboard: %s\n", error.what());
        return 1;
    }
    const std::string code = options.Code.empty() ? NewClassCode() : options.Code;
    const std::string newToken = NewBoardToken();
    ClassRecord record;
    try {
        record = store->OpenClass(ClassCodeDigest(code), std::to_string(std::time(nullptr)));
    } catch (const StoreUnusable& error) {
        std::fprintf(stderr, "classboard: %s\n", error.what());
        return 1;
    }
    // A board alone on its store gives the class a new token at each start (its link is
    // opened here, and no other board holds the old one). Boards sharing a store keep the
    // token the class has, so that the teacher's one link works on each of them, unless
    // the teacher asks for a new one; the store keeps only its digest.
    const std::string held = store->GiveToken(record.Id, BoardTokenDigest(newToken),
                                              !store->Shared() || options.NewToken);
    if (held.empty()) {
        std::fputs("classboard: nie można zapisać klucza tablicy w magazynie klasy\n", stderr);
        return 1;
    }
    const bool ownToken = held == BoardTokenDigest(newToken);
    const std::string token = ownToken ? newToken : std::string();
    // "Zapisz klasę" writes beside a SQLite store, and in ~/Watki/ for a database elsewhere.
    const std::string parent =
        postgres ? ResultFolder() : std::filesystem::absolute(database).parent_path().string();
    BoardService board(*store, record.Id, record.Revealed,
                       {code, token, options.RemoteBoard, parent, LocalNetworkAddresses(), held});
    // The server answers from its own threads before its constructor returns: the board's
    // changes reach it through a pointer set once it exists (no page can be watching
    // before), and the board is told where to send them before any thread starts.
    std::atomic<HttpServer*> listening{nullptr};
    board.OnChange([&listening](const std::string& event) {
        if (HttpServer* server = listening.load(std::memory_order_acquire)) {
            server->Publish(event);
        }
    });
    std::unique_ptr<HttpServer> server;
    try {
        server = std::make_unique<HttpServer>(
            options.ListenAddress, options.Port, HttpLimits{},
            [&board](const HttpRequest& request) { return board.Answer(request); },
            &BoardService::Refusal);
    } catch (const std::exception& error) {
        std::fprintf(stderr, "classboard: %s\n", error.what());
        return 1;
    }
    listening.store(server.get(), std::memory_order_release);
    // What the other boards on a shared store take comes onto this board's page too.
    store->Watch([&board](const StoreChange& change) { board.TakeChanges(change); });
    const unsigned port = server->Port();

    std::vector<std::string> addresses;
    const bool everywhere = options.ListenAddress.empty() || options.ListenAddress == "0.0.0.0" ||
                            options.ListenAddress == "::";
    if (everywhere) {
        addresses = LocalNetworkAddresses();
    } else {
        addresses.push_back(options.ListenAddress);
    }
    std::printf("Tablica klasy: magazyn %s\n",
                postgres ? ShownConnection(database).c_str() : database.c_str());
    if (addresses.empty()) {
        std::printf(
            "Ten komputer nie ma adresu w sieci: uczniowie nie dotrą do tablicy, dopóki "
            "nie połączy się z siecią.\n");
        addresses.push_back("127.0.0.1");
    }
    std::printf("Uczniowie wpisują:\n");
    for (const std::string& address : addresses) {
        std::printf("    %s/%s\n", WithPort(address, port).c_str(), code.c_str());
    }
    std::printf("Kod klasy: %s%s\n", code.c_str(), record.Made ? "" : " (klasa wznowiona)");
    std::printf("Po przerwie tę klasę wznawia: classboard --code %s\n", code.c_str());
    // The teacher's browser reaches the board on loopback, or on the one address listened on.
    const bool onLoopback =
        options.ListenAddress.rfind("127.", 0) == 0 || options.ListenAddress == "::1";
    const std::string host = everywhere   ? "127.0.0.1"
                             : onLoopback ? options.ListenAddress
                                          : addresses.front();
    if (!ownToken) {
        std::printf(
            "Klucz tablicy tej klasy dała jej inna tablica: jej link działa także tutaj, "
            "z adresem http://%s/ (nowy klucz dla wszystkich tablic klasy: --new-token).\n",
            WithPort(host, port).c_str());
    }
    const std::string link = "http://" + WithPort(host, port) + "/#" + token;
    const std::string page = ownToken ? WriteBoardLink(link, port) : std::string();
    if (options.RemoteBoard && ownToken) {
        std::printf(
            "Tablica dla innych komputerów (nie pokazuj tego linku klasie: kto go ma, "
            "ten odsłania wyniki):\n    http://%s/#%s\n",
            WithPort(addresses.front(), port).c_str(), token.c_str());
    }
    if (!page.empty() && OpenInBrowser(page)) {
        std::printf("Tablica otwarta w przeglądarce.\n");
    } else if (!page.empty()) {
        std::printf("Otwórz tablicę w przeglądarce: %s\n", page.c_str());
    } else if (ownToken) {
        std::printf("Nie można zapisać linku do tablicy dla przeglądarki.\n");
    }
    std::printf("Koniec: Ctrl+C (wszystko przyjęte zostaje w magazynie).\n");
    std::fflush(stdout);

    int signal = 0;
    ::sigwait(&stop, &signal);
    store->Watch({});
    server.reset();
    store.reset();
    if (!page.empty()) {
        ::unlink(page.c_str());
    }
    std::printf("Tablica klasy zamknięta.\n");
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    const ClassboardVerdict verdict = ReadClassboardOptions(argc, argv);
    // The options hold their own copy: a password in a connection's text is taken out of
    // the arguments, which every user of the machine can list.
    for (int i = 1; i < argc; ++i) {
        const std::string_view argument = argv[i];
        if (IsPostgresAddress(argument) ||
            (argument.rfind("--database=", 0) == 0 && IsPostgresAddress(argument.substr(11)))) {
            HidePasswordIn(argv[i]);
        }
    }
    if (!verdict.Run) {
        std::fputs(verdict.Text.c_str(), verdict.ExitCode == 0 ? stdout : stderr);
        return verdict.ExitCode;
    }
    return Run(*verdict.Run);
}
