/*
 * Turns the command line into a verdict: either options to run with, or a text and an exit code.
 * ReadClassboardOptions walks the words once, and the first word it cannot accept ends the reading
 * through Refuse. ReadListen and WholeIn check the values that have an inner form, an address with
 * a port and a number in a range.
 */
#include "classboard/Options.h"

#include <charconv>

#include "classboard/board/Secrets.h"
#include "commandline/CommandLine.h"

namespace {

// Leaves Run empty, which tells the caller to print the text and end with code 2.
ClassboardVerdict Refuse(const std::string& why) {
    return {std::nullopt, "classboard: " + why + " (classboard --help mówi, jak)\n", 2};
}

// The whole text must be the number: "80x" stops before the end and is refused, as are an empty
// text and a value too large for long long.
std::optional<long long> WholeIn(const std::string& text, long long least, long long most) {
    long long value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size() || value < least || value > most) {
        return std::nullopt;
    }
    return value;
}

// "ADDRESS:PORT", "[IPv6]:PORT", ":PORT" or "ADDRESS" (the default port).
bool ReadListen(const std::string& text, ClassboardOptions& options) {
    std::string address = text;
    std::string port;
    if (!text.empty() && text.front() == '[') {
        const std::size_t close = text.find(']');
        if (close == std::string::npos) {
            return false;
        }
        // For "[::1]:8642" the bracket closes at 4, so the address is the 3 characters from 1,
        // "::1", and the port starts at 6.
        address = text.substr(1, close - 1);
        if (close + 1 < text.size()) {
            if (text[close + 1] != ':') {
                return false;
            }
            port = text.substr(close + 2);
        }
    } else if (const std::size_t colon = text.rfind(':'); colon != std::string::npos) {
        // The first and the last colon differ, so there is more than one.
        if (text.find(':') != colon) {
            return false;  // an IPv6 address is written in brackets
        }
        // ":9000" leaves the address empty, which stands for every address.
        address = text.substr(0, colon);
        port = text.substr(colon + 1);
    }
    // Set before the port is checked, so after a false result the options may be half changed; the
    // caller then drops them.
    options.ListenAddress = address;
    // "host" keeps the port already in the options, but "host:" goes on to WholeIn with an empty
    // port and is refused. The text must not be empty here, since back() needs a character; the
    // caller checks that.
    if (!port.empty() || text.back() == ':') {
        const std::optional<long long> value = WholeIn(port, 0, 65535);
        if (!value) {
            return false;
        }
        options.Port = static_cast<std::uint16_t>(*value);
    }
    return true;
}

}  // namespace

std::string ClassboardHelp() {
    return "Użycie: classboard [opcje]\n"
           "\n"
           "Tablica klasy: uczniowie wysyłają swoje przebiegi (comparebench --send,\n"
           "lockdemo --experiment --send), a tablica w przeglądarce nauczyciela pokazuje\n"
           "na bieżąco, ilu zgadło i ilu uruchomiło, a po \"Pokaż wyniki\" zgadywania obok\n"
           "zmierzonych przyspieszeń całej klasy. Każdy przyjęty przebieg jest już zapisany.\n"
           "\n"
           "  --database PLIK   magazyn klasy (domyślnie ~/Watki/klasa.sqlite)\n"
           "  --database postgresql://UŻYTKOWNIK@SERWER/BAZA\n"
           "                    magazyn w PostgreSQL, wspólny dla wielu tablic tej samej\n"
           "                    klasy (każda z --code KOD); hasło najlepiej w ~/.pgpass\n"
           "  --new-token       w PostgreSQL: nowy klucz tablicy dla klasy (stary przestaje\n"
           "                    działać na wszystkich tablicach)\n"
           "  --listen ADRES:PORT  gdzie przyjmować przebiegi (domyślnie wszystkie adresy,\n"
           "                    port " +
           std::to_string(DefaultPort) +
           "); np. 192.168.1.20:8642, [::1]:8642, :9000\n"
           "  --code KOD        kod klasy zamiast nowego: wznawia tę klasę po przerwie\n"
           "  --board-remote    tablica także dla innych komputerów (z kluczem w linku);\n"
           "                    bez tej opcji tylko na tym komputerze\n"
           "  --store-limit MiB najwięcej miejsca na magazyn klasy (domyślnie cały dysk)\n"
           "Opcje także jako --database=PLIK; -- kończy opcje.\n"
           "\n"
           "  --help     pokazuje ten opis i kończy\n"
           "  --version  pokazuje wersję programu i kończy\n"
           "\n"
           "Więcej: man classboard\n";
}

ClassboardVerdict ReadClassboardOptions(int argc, const char* const* argv) {
    ClassboardOptions options;
    for (int i = 1; i < argc; ++i) {
        std::string word = argv[i];
        std::optional<std::string> value;
        // No option may follow "--" and the program takes no plain arguments, so any further word
        // is refused.
        if (word == "--") {
            if (i + 1 < argc) {
                return Refuse(std::string("nieznany argument: ") + argv[i + 1]);
            }
            break;
        }
        // Split at the first '=', so a value may contain more of them: "--database=a=b" gives
        // "--database" and "a=b".
        if (const std::size_t equals = word.find('=');
            word.rfind("--", 0) == 0 && equals != std::string::npos) {
            value = word.substr(equals + 1);
            word = word.substr(0, equals);
        }
        // Gives the value after '=' if there was one, otherwise uses up the next word by moving i
        // forward. It must therefore be called just once for an option. "--code=" yields an empty
        // text, not a missing one.
        const auto take = [&]() -> std::optional<std::string> {
            if (value) {
                return value;
            }
            if (i + 1 < argc) {
                return std::string(argv[++i]);
            }
            return std::nullopt;
        };
        // Answers at once: words after it are not looked at, while a bad word before it has
        // already been refused.
        if (word == "--help" || word == "--version") {
            if (value) {
                return Refuse(word + " nie przyjmuje wartości");
            }
            return {std::nullopt,
                    word == "--help" ? ClassboardHelp() : "classboard " + ProgramVersion() + "\n",
                    0};
        }
        if (word == "--board-remote") {
            if (value) {
                return Refuse(word + " nie przyjmuje wartości");
            }
            options.RemoteBoard = true;
        } else if (word == "--new-token") {
            if (value) {
                return Refuse(word + " nie przyjmuje wartości");
            }
            options.NewToken = true;
        } else if (word == "--database") {
            const std::optional<std::string> path = take();
            if (!path || path->empty()) {
                return Refuse("--database potrzebuje ścieżki pliku");
            }
            options.Database = *path;
        } else if (word == "--listen") {
            const std::optional<std::string> where = take();
            if (!where || where->empty() || !ReadListen(*where, options)) {
                return Refuse("--listen potrzebuje ADRES:PORT, np. 192.168.1.20:8642");
            }
        } else if (word == "--code") {
            const std::optional<std::string> code = take();
            // A missing value becomes an empty code, so it meets the same refusal as a code that
            // ClassCodeFrom turns down.
            options.Code = code ? ClassCodeFrom(*code) : std::string();
            if (options.Code.empty()) {
                return Refuse("kod klasy to 8 znaków spośród " + std::string(CodeAlphabet));
            }
        } else if (word == "--store-limit") {
            const std::optional<std::string> limit = take();
            // Starts at 1 because 0 in LargestStoreBytes means no limit.
            const std::optional<long long> mib =
                limit ? WholeIn(*limit, 1, 1024 * 1024) : std::nullopt;
            if (!mib) {
                return Refuse("--store-limit potrzebuje liczby MiB od 1 do 1048576");
            }
            // The largest value, 1048576 MiB, is 2^40 bytes and fits in 64 bits; 2 MiB becomes
            // 2097152.
            options.LargestStoreBytes = *mib * 1024 * 1024;
        } else {
            return Refuse("nieznany argument: " + word);
        }
    }
    return {options, {}, 0};
}
