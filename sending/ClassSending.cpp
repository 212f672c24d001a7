/*
 * Carries a measured run from its kept JSON copy to the class board and turns the result into one
 * Polish line and an exit status. Option values are checked into a SendingOptions, which the later
 * steps read. PrepareSending has to come before the measurement, since it may ask for the address
 * and settles the path of the copy. Once the caller has written that copy, SendKeptRun reads it
 * back, wraps it with the machine's name, posts it and has SendingLine word the outcome.
 * SendSavedRun joins the same path with a file saved earlier.
 */
#include "sending/ClassSending.h"

#include <algorithm>
#include <ctime>
#include <nlohmann/json.hpp>
#include <variant>

#include "commandline/ShellQuoting.h"
#include "platform/Console.h"
#include "platform/MachineDescription.h"
#include "platform/NamedFiles.h"
#include "platform/ResultFolder.h"
#include "platform/WriteWholeFile.h"
#include "reporting/TerminalText.h"
#include "reporting/Utf8Text.h"

namespace {

// The board's own message, as shown: escaped for the terminal, at most this many
// characters.
constexpr std::size_t LongestBoardMessage = 300;

// Cuts between code points, never inside one: `at` moves by whole characters, so 3 of "żółw" gives
// "żół", which is 6 bytes. A shorter text comes back whole.
std::string FirstCharacters(std::string_view text, std::size_t most) {
    std::size_t at = 0;
    for (std::size_t count = 0; count < most && at < text.size(); ++count) {
        NextCodePoint(text, at);
    }
    return std::string(text.substr(0, at));
}

// Counts code points, not bytes: "żółw" is 4 although it takes 7 bytes, so Polish letters do not
// use up the name limit twice as fast.
std::size_t Characters(std::string_view text) {
    std::size_t at = 0;
    std::size_t count = 0;
    while (at < text.size()) {
        NextCodePoint(text, at);
        ++count;
    }
    return count;
}

// '\r' counts as blank so that a line ending in "\r\n" leaves nothing behind once it is cut at
// '\n'. A line of blanks alone becomes empty, which callers test for.
std::string Trimmed(std::string line) {
    const auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\r'; };
    while (!line.empty() && blank(line.back())) {
        line.pop_back();
    }
    line.erase(line.begin(), std::find_if_not(line.begin(), line.end(), blank));
    return line;
}

// Where the copy is and the command that sends it again; after a refused code, with the
// place of the right one marked instead of the code refused.
std::string SendAgain(const ClassAddress& address, const std::string& keptPath,
                      bool codeRefused = false) {
    const CommandShell shell = ThisSystemsShell();
    return "przebieg zachowany w " + TerminalSafe(keptPath) +
           (codeRefused ? ", wyślesz go z właściwym kodem klasy: " : ", wyślesz go ponownie: ") +
           ShellCommand({"comparebench", "--send",
                         codeRefused ? address.Where() + "/KOD" : address.Typed(), keptPath},
                        shell);
}

// The 2 is returned so that a caller can write `return Say(...)`. Callers that end with another
// status drop it.
int Say(std::FILE* stream, std::string_view program, const std::string& line) {
    WriteText(stream, std::string(program) + ": " + line + "\n");
    FlushText(stream);
    return 2;
}

}  // namespace

// Whatever is not "--send" is handled as "--name", so the caller must pass only these two.
// `sending` changes only when the value is accepted.
std::optional<std::string> ReadSendingOption(std::string_view option, std::string_view value,
                                             SendingOptions& sending) {
    if (option == "--send") {
        std::variant<ClassAddress, std::string> address = ReadClassAddress(value);
        if (const std::string* why = std::get_if<std::string>(&address)) {
            return "--send: zły adres tablicy klasy \"" + std::string(value) + "\": " + *why +
                   " (np. 192.168.1.20:8642/K7MQ2XPA)";
        }
        sending.Address = std::get<ClassAddress>(std::move(address));
        return std::nullopt;
    }
    // This comes first because the checks below step through the value by code points.
    if (!IsValidUtf8(value)) {
        return std::string("--name: nazwa nie jest tekstem UTF-8");
    }
    // Blanks count towards the length, since the name is stored as typed, not trimmed. Trimming
    // below only tells whether anything but blanks was given.
    const std::size_t length = Characters(value);
    if (length > LongestMachineName) {
        return "--name: nazwa ma " + std::to_string(length) + " znaków, a może mieć najwyżej " +
               std::to_string(LongestMachineName);
    }
    if (Trimmed(std::string(value)).empty()) {
        return std::string("--name wymaga nazwy");
    }
    std::size_t at = 0;
    // The whole name is walked, so a control character is refused wherever it stands, not only at
    // the start.
    while (at < value.size()) {
        if (const std::optional<char32_t> c = NextCodePoint(value, at); c && MovesTheTerminal(*c)) {
            return std::string("--name: nazwa nie może mieć znaków sterujących");
        }
    }
    sending.Name = std::string(value);
    return std::nullopt;
}

std::optional<std::string> SendingOptionsRefusal(const SendingOptions& sending) {
    // Ask is enough without an address: the question is put later, in PrepareSending, so the
    // address cannot be known yet. An empty Name means the option was not given, as
    // ReadSendingOption refuses an empty value.
    if (!sending.Name.empty() && !sending.Address && !sending.Ask) {
        return std::string("--name działa tylko z --send albo --ask-class");
    }
    return std::nullopt;
}

// Copies what is kept instead of erasing in place. For example, {"comparebench", "--send", "h/K",
// "--", "--name"} becomes {"comparebench", "--", "--name"}: the pair goes, and what follows "--"
// is no option any more.
std::vector<std::string> WithoutSending(const std::vector<std::string>& arguments) {
    std::vector<std::string> kept;
    bool optionsEnded = false;
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const std::string& argument = arguments[i];
        // The first argument is the program itself and stays whatever it looks like.
        if (i == 0 || optionsEnded) {
            kept.push_back(argument);
            continue;
        }
        // Set before the tests below, yet "--" itself matches none of them and is kept, so the
        // saved command still ends its options there.
        optionsEnded = argument == "--";
        if (argument == "--ask-class" || argument.starts_with("--send=") ||
            argument.starts_with("--name=")) {
            continue;
        }
        if (argument == "--send" || argument == "--name") {
            // If the option is the last argument, this steps past the end and the loop simply
            // stops.
            ++i;  // and its value
            continue;
        }
        kept.push_back(argument);
    }
    return kept;
}

std::string NameForBoard(const SendingOptions& sending) {
    if (!sending.Name.empty()) {
        return sending.Name;
    }
    // Invalid bytes are replaced before the cut, so that the limit counts proper characters and
    // the JSON writer in RunUpload, which throws on invalid UTF-8, gets text it can take.
    const std::string name = FirstCharacters(ValidUtf8(ThisMachineName()), LongestMachineName);
    return name.empty() ? "?" : name;
}

// Only the name goes through the JSON writer, which quotes and escapes it. The run is spliced in
// unparsed, because writing it out again could change key order or number format. It must
// therefore be valid JSON already, which SendKeptRun checks first.
std::string RunUpload(std::string_view name, std::string_view run) {
    return "{\"name\":" + nlohmann::json(std::string(name)).dump() +
           ",\"run\":" + std::string(run) + "}";
}

SendingOutcome SendingLine(const ClassAddress& address, const PostAnswer& answer,
                           const std::string& keptPath) {
    const std::string where = address.Where();
    const std::string again = "; " + SendAgain(address, keptPath);
    // A failed exchange is settled here, before status and body are looked at. Only None goes on
    // to the code below.
    switch (answer.Failure) {
        case PostFailure::None:
            break;
        case PostFailure::NoSuchHost:
            return {false, "nie ma w sieci komputera o nazwie " + TerminalSafe(address.Host) +
                               " (tablica klasy " + where + ")" + again};
        case PostFailure::Unreachable:
            return {false, "nie można połączyć się z tablicą klasy (" + where +
                               "): nic tam nie nasłuchuje albo sieć tam nie sięga" + again};
        case PostFailure::TimedOut:
            return {false, "tablica klasy (" + where +
                               ") nie odpowiedziała na czas (połączenie do " +
                               std::to_string(PostConnectSeconds) + " s, całość do " +
                               std::to_string(PostTotalSeconds) + " s)" + again};
        case PostFailure::AnswerTooLarge:
            return {false,
                    "odpowiedź spod " + where + " jest za duża jak na tablicę klasy" + again};
        case PostFailure::Other:
            // Cut first, escaped second, so that the cut cannot split an escape sequence.
            return {false, "błąd sieci przy wysyłaniu na tablicę klasy (" + where +
                               "): " + TerminalSafe(FirstCharacters(answer.Detail, 200)) + again};
    }
    // With exceptions off, a body that is not JSON gives a discarded value, for which is_object()
    // is false. An HTML page thus takes the same way as a JSON array or number.
    const nlohmann::json body = nlohmann::json::parse(answer.Body, nullptr, false);
    std::string message;
    bool accepted = false;
    bool duplicate = false;
    if (body.is_object()) {
        if (const auto it = body.find("message"); it != body.end() && it->is_string()) {
            message = TerminalSafe(
                FirstCharacters(ValidUtf8(it->get<std::string>()), LongestBoardMessage));
        }
        // The type is tested before the value is used: a "status" that is a number or a
        // "duplicate" that is a string counts as absent instead of throwing.
        const auto status = body.find("status");
        accepted = status != body.end() && status->is_string() && *status == "accepted";
        const auto twice = body.find("duplicate");
        duplicate = twice != body.end() && twice->is_boolean() && twice->get<bool>();
    }
    // Both the HTTP code and the body have to agree. A 200 from some other web server, without
    // "status":"accepted", is not taken for success.
    if (accepted && (answer.Status == 201 || answer.Status == 200)) {
        return {true, "tablica klasy przyjęła przebieg (" + where + ")" +
                          (duplicate ? ", ten sam co już przyjęty" : "") + again};
    }
    // A refusal is believed to be the board's only if it brings a message. A 404 with an HTML page
    // ends here and is shown by its number.
    if (!body.is_object() || message.empty()) {
        return {false, where + " odpowiedział kodem HTTP " + std::to_string(answer.Status) +
                           ", nie jak tablica klasy" + again};
    }
    // The message is followed by "; " and the command, so its closing full stops would stand in
    // mid-sentence.
    while (!message.empty() && message.back() == '.') {
        message.pop_back();
    }
    // 403 is read as a refused class code, so the command shows KOD in its place. Other refusals
    // repeat the full address.
    return {false, "tablica klasy (" + where + ") nie przyjęła przebiegu: " + message + "; " +
                       SendAgain(address, keptPath, answer.Status == 403)};
}

std::string KeptRunName(const std::string& folder, std::string_view kind,
                        std::int64_t calendarSeconds) {
    const std::time_t time = static_cast<std::time_t>(calendarSeconds);
    // Called before any thread of the run starts: no other caller shares localtime's
    // result.
    const std::tm* local = std::localtime(&time);
    // Stays as it is when the time cannot be converted, so the name keeps its shape:
    // klasa-00000000-000000-<kind>.json.
    char stamp[32] = "00000000-000000";
    if (local != nullptr) {
        std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", local);
    }
    return folder + "klasa-" + stamp + "-" + std::string(kind) + ".json";
}

bool PrepareSending(SendingOptions& sending, std::string& jsonFile, std::string_view program,
                    std::string_view kind) {
    // An address given with --send wins, and no question is asked.
    if (!sending.Address && sending.Ask) {
        sending.Address = AskForClassAddress(stdin, stdout, RememberedAddressFile());
    }
    // True here means the run may go ahead, not that it will be sent: a skipped question leaves no
    // address and `jsonFile` untouched. A file named by the user serves as the copy, so no second
    // one is made.
    if (!sending.Address || !jsonFile.empty()) {
        return true;
    }
    const std::string folder = ResultFolder();
    if (folder.empty()) {
        Say(stderr, program,
            "nie ma folderu wyników na kopię przebiegu; podaj plik kopii: --json PLIK");
        return false;
    }
    MakeResultFolder(folder);
    jsonFile = KeptRunName(folder, kind, std::time(nullptr));
    // A second run within the same second keeps its own copy beside the first.
    const std::string plain = jsonFile.substr(0, jsonFile.size() - 5);
    // A name counts as taken when it opens for reading. `plain` is the name without the 5
    // characters of ".json", and each number is added to it afresh: after NAME.json comes
    // NAME-2.json, then NAME-3.json, not NAME-2-3.json.
    for (int number = 2; number < 100; ++number) {
        std::FILE* existing = OpenFileForReading(jsonFile);
        if (existing == nullptr) {
            break;
        }
        std::fclose(existing);
        jsonFile = plain + "-" + std::to_string(number) + ".json";
    }
    return true;
}

int SendKeptRun(const SendingOptions& sending, std::string_view program,
                const std::string& keptPath) {
    // The address must be set by now. After PrepareSending the caller has to check Wanted(), since
    // the question may have been skipped.
    const ClassAddress& address = *sending.Address;
    std::string reason;
    const std::optional<std::string> run = ReadWholeFile(keptPath, LargestUpload, reason);
    if (!run) {
        Say(stderr, program,
            "nie można odczytać pliku " + TerminalSafe(keptPath) + ": " + reason +
                " (przebieg niewysłany)");
        return NotTakenExitCode;
    }
    // Checked before the bytes are spliced into the body, where broken JSON would spoil the whole
    // upload.
    if (!nlohmann::json::parse(*run, nullptr, false).is_object()) {
        return Say(stderr, program,
                   "plik " + TerminalSafe(keptPath) +
                       " nie jest zapisanym przebiegiem (comparebench albo lockdemo --json)");
    }
    const std::string body = RunUpload(NameForBoard(sending), *run);
    // Measured again because the wrapping adds 16 bytes and the quoted name. With the name "lab" a
    // file of 1048560 bytes becomes a body of 1048581, over the limit of 1048576.
    if (body.size() > LargestUpload) {
        Say(stderr, program,
            "przebieg ma " + std::to_string(body.size()) +
                " bajtów, a tablica klasy przyjmuje najwyżej 1 MiB; " +
                SendAgain(address, keptPath));
        return NotTakenExitCode;
    }
    const PostAnswer answer =
        PostToClassBoard({address.Host, address.Port, BoardRunsPath, address.Code, body});
    const SendingOutcome outcome = SendingLine(address, answer, keptPath);
    // Success goes to standard output without the program's name, a refusal to standard error with
    // it, so a script can tell them apart.
    if (outcome.Taken) {
        WriteText(stdout, outcome.Line + "\n");
        FlushText(stdout);
    } else {
        Say(stderr, program, outcome.Line);
    }
    // Started from a menu entry, the terminal would close with the line that says it;
    // Windows consoles wait already where they would close (ConsoleClosesWithProgram).
    if (sending.Ask && !ConsoleClosesWithProgram()) {
        WaitForKeyBeforeClosing();
    }
    return outcome.Taken ? 0 : NotTakenExitCode;
}

int SendSavedRun(const SendingOptions& sending, const std::string& path) {
    std::string reason;
    // Read here only to end with 2 when the file cannot be read. SendKeptRun reads it again and
    // would give NotTakenExitCode for the same trouble.
    if (!ReadWholeFile(path, LargestUpload, reason)) {
        return Say(stderr, "comparebench",
                   "nie można odczytać pliku " + TerminalSafe(path) + ": " + reason);
    }
    return SendKeptRun(sending, "comparebench", path);
}

std::optional<ClassAddress> AskForClassAddress(std::FILE* input, std::FILE* output,
                                               const std::string& rememberedFile) {
    std::optional<ClassAddress> remembered;
    std::string reason;
    if (!rememberedFile.empty()) {
        // A file that is missing, unreadable or holds no valid address only means that "t" is not
        // offered. The reason is not shown.
        if (const std::optional<std::string> text = ReadWholeFile(rememberedFile, 512, reason)) {
            // Only the first line counts. Without a '\n', find gives npos and substr takes the
            // whole text.
            std::variant<ClassAddress, std::string> read =
                ReadClassAddress(Trimmed(text->substr(0, text->find('\n'))));
            if (ClassAddress* address = std::get_if<ClassAddress>(&read)) {
                remembered = *address;
            }
        }
    }
    for (;;) {
        WriteText(output, remembered ? "Adres tablicy klasy (Enter pomija; \"t\" wysyła na "
                                       "ostatni: " +
                                           remembered->Typed() + "): "
                                     : std::string("Adres tablicy klasy, np. "
                                                   "192.168.1.20:8642/K7MQ2XPA (Enter pomija): "));
        FlushText(output);
        std::string line;
        int c = 0;
        // `c` is an int so that EOF stays distinct from every byte. Characters past 512 are still
        // read, but dropped; left in the input, they would become the answer to the next question.
        while ((c = std::fgetc(input)) != EOF && c != '\n') {
            if (line.size() < 512) {
                line += static_cast<char>(c);
            }
        }
        line = Trimmed(line);
        if (line.empty()) {
            // At the input's end no Enter has moved the cursor, so the line is ended here.
            if (c == EOF) {
                WriteText(output, "\n");
            }
            return std::nullopt;
        }
        // Without a remembered address these words go on to ReadClassAddress like other text.
        if (remembered && (line == "t" || line == "T" || line == "tak")) {
            return remembered;
        }
        std::variant<ClassAddress, std::string> read = ReadClassAddress(line);
        if (ClassAddress* address = std::get_if<ClassAddress>(&read)) {
            // Not remembered is no failure: the address is taken all the same.
            if (!rememberedFile.empty()) {
                static_cast<void>(WriteWholeFile(rememberedFile, address->Typed() + "\n"));
            }
            return *address;
        }
        WriteText(output, "To nie jest adres tablicy klasy: " +
                              TerminalSafe(std::get<std::string>(read)) + ".\n");
        // A last line without '\n' is still tried as an address. Asking again after it would find
        // nothing more to read.
        if (c == EOF) {
            return std::nullopt;
        }
    }
}

std::string RememberedAddressFile() {
    const std::string folder = UserReportFolder();
    // The empty name is passed on, not joined with the file name, which would point into the
    // current directory. AskForClassAddress then neither reads nor writes a remembered address.
    return folder.empty() ? std::string() : folder + "tablica-klasy.txt";
}
