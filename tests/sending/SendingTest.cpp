/*
 * Exercises sending a run to a class board piece by piece, with typed text, answers built by hand
 * and temporary files standing for the terminal. ReadClassAddress is the root of it: it gives a
 * ClassAddress or a reason for refusal, and the option, the line told to the user and the menu's
 * question all depend on that address. Tables drive the address, name and answer tests, one test
 * for each row. Most expectations on Polish messages look for a part of the text, so rewording
 * those parts means changing the tables as well.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <nlohmann/json.hpp>
#include <ostream>
#include <regex>
#include <string>
#include <variant>
#include <vector>

#include "TempFolder.h"
#include "sending/ClassAddress.h"
#include "sending/ClassSending.h"

namespace {

// One typed text and the parts it should be read into. For a refused one the port, code and place
// are not looked at.
struct AddressCase {
    const char* Typed;
    // Expected when it is an address; Host empty: refused.
    const char* Host;
    int Port;
    const char* Code;
    const char* Where;
};

// A missing port becomes 8642, the host is lowered and the code raised to capitals. Brackets
// around an IPv6 host are taken off for Host and put back for Where: "[FE80::1]/K7MQ2XPA" gives
// "fe80::1" and "[fe80::1]:8642".
const AddressCase AddressCases[] = {
    {"192.168.1.20:8642/K7MQ2XPA", "192.168.1.20", 8642, "K7MQ2XPA", "192.168.1.20:8642"},
    {"192.168.1.20/K7MQ2XPA", "192.168.1.20", 8642, "K7MQ2XPA", "192.168.1.20:8642"},
    {"tablica.local/k7mq2xpa", "tablica.local", 8642, "K7MQ2XPA", "tablica.local:8642"},
    {"Sala-2.Szkola.PL:9000/k7Mq2xPa", "sala-2.szkola.pl", 9000, "K7MQ2XPA",
     "sala-2.szkola.pl:9000"},
    {"http://Tablica:80/K7MQ2XPA", "tablica", 80, "K7MQ2XPA", "tablica:80"},
    {"[::1]:8642/K7MQ2XPA", "::1", 8642, "K7MQ2XPA", "[::1]:8642"},
    {"[FE80::1]/K7MQ2XPA", "fe80::1", 8642, "K7MQ2XPA", "[fe80::1]:8642"},
    {"[::ffff:192.168.1.20]:1/K7MQ2XPA", "::ffff:192.168.1.20", 1, "K7MQ2XPA",
     "[::ffff:192.168.1.20]:1"},
    {"localhost:65535/ZZZZZZZZ", "localhost", 65535, "ZZZZZZZZ", "localhost:65535"},
    // No code, or not one.
    {"", "", 0, "", ""},
    {"192.168.1.20:8642", "", 0, "", ""},
    {"192.168.1.20:8642/", "", 0, "", ""},
    {"tablica/K7MQ2XP", "", 0, "", ""},
    {"tablica/K7MQ2XPAA", "", 0, "", ""},
    {"tablica/K7MQ2XP0", "", 0, "", ""},  // 0, O, 1, I and L are not in the alphabet
    {"tablica/K7MQ2XPO", "", 0, "", ""},
    {"tablica/K7MQ2XP1", "", 0, "", ""},
    {"tablica/K7MQ2XPl", "", 0, "", ""},
    {"tablica/K7MQ 2XP", "", 0, "", ""},
    {"tablica/K7MQ2XP\xc4\x85", "", 0, "", ""},
    // Not a host.
    {"/K7MQ2XPA", "", 0, "", ""},
    {":8642/K7MQ2XPA", "", 0, "", ""},
    {"ta blica/K7MQ2XPA", "", 0, "", ""},
    {"tab_lica/K7MQ2XPA", "", 0, "", ""},
    {"tablica;rm/K7MQ2XPA", "", 0, "", ""},
    {"tablica@evil/K7MQ2XPA", "", 0, "", ""},
    {"-tablica/K7MQ2XPA", "", 0, "", ""},
    {"a..b/K7MQ2XPA", "", 0, "", ""},
    {"tablica/api/K7MQ2XPA", "", 0, "", ""},
    {"https://tablica/K7MQ2XPA", "", 0, "", ""},
    {"ftp://tablica/K7MQ2XPA", "", 0, "", ""},
    // Ports.
    {"tablica:/K7MQ2XPA", "", 0, "", ""},
    {"tablica:0/K7MQ2XPA", "", 0, "", ""},
    {"tablica:65536/K7MQ2XPA", "", 0, "", ""},
    {"tablica:80x/K7MQ2XPA", "", 0, "", ""},
    {"tablica:+80/K7MQ2XPA", "", 0, "", ""},
    {"tablica:-1/K7MQ2XPA", "", 0, "", ""},
    // IPv6 only in brackets, whole, without a zone.
    {"::1/K7MQ2XPA", "", 0, "", ""},
    {"[::1/K7MQ2XPA", "", 0, "", ""},
    {"[::1]x/K7MQ2XPA", "", 0, "", ""},
    {"[::1]:/K7MQ2XPA", "", 0, "", ""},
    {"[g::1]/K7MQ2XPA", "", 0, "", ""},
    {"[1:::2]/K7MQ2XPA", "", 0, "", ""},
    {"[1::2::3]/K7MQ2XPA", "", 0, "", ""},
    {"[fe80::1%eth0]/K7MQ2XPA", "", 0, "", ""},
    {"[]/K7MQ2XPA", "", 0, "", ""},
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of the
// type. Without it a failing row would be shown as raw bytes.
void PrintTo(const AddressCase& address, std::ostream* out) {
    *out << '"' << address.Typed << '"';
}

class ReadingAnAddress : public testing::TestWithParam<AddressCase> {};

TEST_P(ReadingAnAddress, TakesWhatIsOneAndRefusesTheRestWithAReason) {
    const AddressCase& expected = GetParam();
    const std::variant<ClassAddress, std::string> read = ReadClassAddress(expected.Typed);
    if (*expected.Host == '\0') {
        // The message after << is built only when the assertion fails, which is when the other
        // alternative is held, so std::get does not throw there.
        ASSERT_TRUE(std::holds_alternative<std::string>(read))
            << "taken: " << std::get<ClassAddress>(read).Typed();
        EXPECT_FALSE(std::get<std::string>(read).empty());
        return;
    }
    ASSERT_TRUE(std::holds_alternative<ClassAddress>(read)) << std::get<std::string>(read);
    const ClassAddress& address = std::get<ClassAddress>(read);
    EXPECT_EQ(address.Host, expected.Host);
    EXPECT_EQ(address.Port, expected.Port);
    EXPECT_EQ(address.Code, expected.Code);
    EXPECT_EQ(address.Where(), expected.Where);
    // What the lines show is read back as the same address.
    const auto again = ReadClassAddress(address.Typed());
    ASSERT_TRUE(std::holds_alternative<ClassAddress>(again));
    // Typed() gives the full form, so an address typed without a port comes back with it, and
    // reading that form again changes nothing more.
    EXPECT_EQ(std::get<ClassAddress>(again).Typed(), address.Typed());
}

INSTANTIATE_TEST_SUITE_P(Table, ReadingAnAddress, testing::ValuesIn(AddressCases));

// Name is a std::string, not a pointer as in the other tables, because some rows are built by
// Repeated.
struct NameCase {
    std::string Name;
    bool Taken;
};

void PrintTo(const NameCase& name, std::ostream* out) {
    *out << '"' << name.Name << '"';
}

class ReadingAName : public testing::TestWithParam<NameCase> {};

TEST_P(ReadingAName, TakesUpToFortyCharactersOfPlainText) {
    SendingOptions sending;
    // The returned optional holds the reason for a refusal, so an empty one means the name was
    // taken.
    const auto refusal = ReadSendingOption("--name", GetParam().Name, sending);
    EXPECT_EQ(!refusal.has_value(), GetParam().Taken) << (refusal ? *refusal : "taken");
    // A refused name must leave the options as they were, here with an empty Name.
    EXPECT_EQ(sending.Name, GetParam().Taken ? GetParam().Name : "");
}

std::string Repeated(const std::string& text, int times) {
    std::string repeated;
    for (int i = 0; i < times; ++i) {
        repeated += text;
    }
    return repeated;
}

// Blank names, control characters, the direction override U+202E and bytes that are not UTF-8 are
// refused. That literal is split before "b" because b is a hexadecimal digit and would be read as
// part of the \xae escape.
INSTANTIATE_TEST_SUITE_P(
    Table, ReadingAName,
    testing::Values(NameCase{"k07", true}, NameCase{"Zosia i Staś, ławka 3", true},
                    // Forty characters of two bytes each are forty, not eighty.
                    NameCase{Repeated("ą", 40), true}, NameCase{Repeated("x", 40), true},
                    NameCase{Repeated("ą", 41), false}, NameCase{Repeated("x", 41), false},
                    NameCase{"", false}, NameCase{"   ", false}, NameCase{"a\x1b[2Jb", false},
                    NameCase{"a\nb", false},
                    NameCase{"a\xe2\x80\xae"
                             "b",
                             false},
                    NameCase{"\xff\xfe", false}));

TEST(SendingOptions, NameAloneIsRefused) {
    SendingOptions sending;
    // Reading the option succeeds, and the refusal comes only from the check of the options
    // together: a name is of use only when something is to be sent. Setting Ask is enough to
    // satisfy it.
    ASSERT_FALSE(ReadSendingOption("--name", "k07", sending));
    EXPECT_TRUE(SendingOptionsRefusal(sending));
    sending.Ask = true;
    EXPECT_FALSE(SendingOptionsRefusal(sending));
}

TEST(SendingOptions, ABadAddressIsRefusedWithWhatWasTyped) {
    SendingOptions sending;
    const auto refusal = ReadSendingOption("--send", "tablica/K7MQ2XP0", sending);
    ASSERT_TRUE(refusal);
    EXPECT_NE(refusal->find("tablica/K7MQ2XP0"), std::string::npos) << *refusal;
    // The refused address must not count as a wish to send.
    EXPECT_FALSE(sending.Wanted());
}

TEST(SavedCommand, LeavesOutTheClassCodeAndTheSendingOptions) {
    // "--send" and "--name" go together with the word after them, while "--ask-class" and the
    // forms with "=" go alone, so the 40 after "--name=k" stays. After "--" words are no longer
    // options, and the last "--send" is kept.
    const std::vector<std::string> arguments = {
        "comparebench", "--send",      "tablica/K7MQ2XPA",  "--runs",   "3",  "--name",
        "k07",          "--ask-class", "--send=x/K7MQ2XPA", "--name=k", "40", "--",
        "--send"};
    EXPECT_EQ(WithoutSending(arguments),
              (std::vector<std::string>{"comparebench", "--runs", "3", "40", "--", "--send"}));
}

TEST(Upload, CarriesTheNameEscapedAndTheRunByteForByte) {
    const std::string run = "{\"format\": 3,\n  \"speedup\": 1.50}\n";
    const std::string name = "<b>\"k07\"</b>\\ ł";
    const std::string body = RunUpload(name, run);
    const nlohmann::json parsed = nlohmann::json::parse(body);
    EXPECT_EQ(parsed.at("name"), name);
    EXPECT_EQ(parsed.at("run").at("speedup"), 1.5);
    // Looks for the run's own text, because a run parsed and written out again would lose its line
    // break and turn 1.50 into 1.5. The parsed checks above would not notice that.
    EXPECT_NE(body.find(",\"run\":" + run + "}"), std::string::npos);
}

struct AnswerCase {
    const char* What;
    PostAnswer Answer;
    bool Taken;
    const char* Says;  // a part of the line
};

// An answer that did arrive, with a JSON content type even where the body is not JSON, so such a
// row tests the reading of the body.
PostAnswer Came(int status, const char* body) {
    PostAnswer answer;
    answer.Status = status;
    answer.ContentType = "application/json; charset=utf-8";
    answer.Body = body;
    return answer;
}

// A post that got no usable answer; Status and Body keep their defaults.
PostAnswer FailedWith(PostFailure failure) {
    PostAnswer answer;
    answer.Failure = failure;
    answer.Detail = "Recv failure: Connection reset by peer";
    return answer;
}

const AnswerCase AnswerCases[] = {
    {"accepted", Came(201, R"({"status":"accepted","message":"przyjęto: k07","id":4})"), true,
     "tablica klasy przyjęła przebieg (127.0.0.1:8642)"},
    {"duplicate",
     Came(200, R"({"status":"accepted","message":"przyjęto","id":4,"duplicate":true})"), true,
     "ten sam co już przyjęty"},
    {"wrong code", Came(403, R"({"status":"refused","message":"zły kod klasy."})"), false,
     "nie przyjęła przebiegu: zły kod klasy; przebieg zachowany w /home/uczeń/Watki/klasa "
     "1.json, wyślesz go z właściwym kodem klasy: comparebench --send 127.0.0.1:8642/KOD "
     "'/home/uczeń/Watki/klasa 1.json'"},
    {"too many", Came(429, R"({"status":"refused","message":"za dużo złych kodów"})"), false,
     "za dużo złych kodów"},
    {"a 201 from no board", Came(201, "<html>created</html>"), false, "kodem HTTP 201"},
    {"a 200 without accepted", Came(200, R"({"status":"ok"})"), false, "kodem HTTP 200"},
    {"accepted said with an error status", Came(500, R"({"status":"accepted","message":"x"})"),
     false, "nie przyjęła przebiegu: x"},
    {"a message that moves the terminal",
     Came(400, R"({"status":"refused","message":"zły\u001b[2J plik"})"), false, "zły\\x1b[2J plik"},
    {"no such host", FailedWith(PostFailure::NoSuchHost), false, "nie ma w sieci komputera"},
    {"nothing listens", FailedWith(PostFailure::Unreachable), false,
     "nie można połączyć się z tablicą klasy (127.0.0.1:8642)"},
    {"timeout", FailedWith(PostFailure::TimedOut), false, "nie odpowiedziała na czas"},
    {"answer too large", FailedWith(PostFailure::AnswerTooLarge), false, "za duża"},
    {"other", FailedWith(PostFailure::Other), false, "błąd sieci"},
};

void PrintTo(const AnswerCase& answer, std::ostream* out) {
    *out << answer.What;
}

class TellingTheAnswer : public testing::TestWithParam<AnswerCase> {};

TEST_P(TellingTheAnswer, InOneLineThatAlwaysSaysWhereTheCopyIs) {
    const ClassAddress address = std::get<ClassAddress>(ReadClassAddress("127.0.0.1/K7MQ2XPA"));
    // The path holds a space and a Polish letter, so the quoting in the command is put to the
    // test.
    const SendingOutcome outcome =
        SendingLine(address, GetParam().Answer, "/home/uczeń/Watki/klasa 1.json");
    EXPECT_EQ(outcome.Taken, GetParam().Taken);
    EXPECT_NE(outcome.Line.find(GetParam().Says), std::string::npos) << outcome.Line;
    // A line break or a bare escape character, whether from the board's message or from the
    // failure's detail, must not get through to the terminal.
    EXPECT_EQ(outcome.Line.find('\n'), std::string::npos);
    EXPECT_EQ(outcome.Line.find('\x1b'), std::string::npos);
    // The command that sends the copy again, the path quoted for this system's shell.
    const char* again =
        "comparebench --send 127.0.0.1:8642/K7MQ2XPA '/home/uczeń/Watki/klasa 1.json'";
    // After a 403 the code in the address is the wrong one, so the line puts KOD in its place; the
    // row for that case checks this form.
    if (GetParam().Answer.Status != 403) {
        EXPECT_NE(outcome.Line.find(again), std::string::npos) << outcome.Line;
    }
}

INSTANTIATE_TEST_SUITE_P(Table, TellingTheAnswer, testing::ValuesIn(AnswerCases),
                         [](const testing::TestParamInfo<AnswerCase>& info) {
                             std::string name = info.param.What;
                             for (char& c : name) {
                                 // GoogleTest takes only letters, digits and underscores in a
                                 // test's name: "a 201 from no board" becomes
                                 // "a_201_from_no_board". Two rows whose What differs only in
                                 // other characters would clash.
                                 c = std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
                             }
                             return name;
                         });

TEST(KeptCopy, IsNamedByTheKindAndTheSecond) {
    const std::string name = KeptRunName("/tmp/Watki/", "lockdemo", 1'700'000'000);
    // The pattern fixes the shape, not the figures: eight digits beginning with 20, a hyphen, six
    // digits, then the kind. The folder comes with its closing separator.
    EXPECT_TRUE(
        std::regex_match(name, std::regex(R"(/tmp/Watki/klasa-20\d{6}-\d{6}-lockdemo\.json)")))
        << name;
}

// The menu's question, with what the user types on the input.
struct Asked {
    // Empty when the user skipped the question or the input ended.
    std::optional<ClassAddress> Address;
    std::string Shown;
};

// Runs the question once on temporary files, the whole of the user's typing ready beforehand, and
// returns the address with everything that was shown.
Asked Ask(const std::string& typed, const std::string& rememberedFile) {
    std::FILE* input = std::tmpfile();
    std::FILE* output = std::tmpfile();
    std::fputs(typed.c_str(), input);
    // Takes the stream back to the start; C also requires a repositioning or a flush between
    // writing to a stream and reading from it.
    std::rewind(input);
    Asked asked;
    asked.Address = AskForClassAddress(input, output, rememberedFile);
    std::rewind(output);
    // An int, because a char could not tell EOF from a byte of 0xFF, or would not match EOF at all
    // where char is unsigned.
    int c = 0;
    while ((c = std::fgetc(output)) != EOF) {
        asked.Shown += static_cast<char>(c);
    }
    std::fclose(input);
    std::fclose(output);
    return asked;
}

TEST(ClassQuestion, EnterSkipsAndABadAddressIsAskedAgainThenRemembered) {
    TempFolder folder;
    const std::string remembered = (folder.Path() / "tablica-klasy.txt").string();
    EXPECT_FALSE(Ask("\n", remembered).Address);
    // The input ends at once, without even an Enter; that skips as well instead of asking for
    // ever.
    EXPECT_FALSE(Ask("", remembered).Address);
    // A skipped question leaves no file behind.
    EXPECT_FALSE(ReadBytes(remembered));

    // The first line has a 0 in its code and is refused, so the question reads the second, drops
    // the spaces around it and saves the full form with port and capitals.
    const Asked typed = Ask("tablica/K7MQ2XP0\n 192.168.1.20/k7mq2xpa \n", remembered);
    ASSERT_TRUE(typed.Address);
    EXPECT_EQ(typed.Address->Typed(), "192.168.1.20:8642/K7MQ2XPA");
    EXPECT_NE(typed.Shown.find("To nie jest adres tablicy klasy"), std::string::npos);
    EXPECT_EQ(ReadBytes(remembered), "192.168.1.20:8642/K7MQ2XPA\n");

    // Next time: the remembered one is offered, Enter still skips, "t" takes it.
    const Asked skipped = Ask("\n", remembered);
    EXPECT_FALSE(skipped.Address);
    EXPECT_NE(skipped.Shown.find("192.168.1.20:8642/K7MQ2XPA"), std::string::npos);
    const Asked again = Ask("t\n", remembered);
    ASSERT_TRUE(again.Address);
    EXPECT_EQ(again.Address->Typed(), "192.168.1.20:8642/K7MQ2XPA");
    // A new lesson's code replaces it.
    ASSERT_TRUE(Ask("192.168.1.20/ZZZZZZZZ\r\n", remembered).Address);
    // The carriage return of a Windows line ending is not taken into the code or the file.
    EXPECT_EQ(ReadBytes(remembered), "192.168.1.20:8642/ZZZZZZZZ\n");
}

TEST(ClassQuestion, ARememberedFileThatIsNoAddressIsNotOffered) {
    TempFolder folder;
    const std::string remembered = (folder.Path() / "tablica-klasy.txt").string();
    WriteBytes(remembered, "tablica/K7MQ2XP0\n");
    // With nothing offered, "t" is read as an address, is refused for having no code, and the
    // input then ends without an address.
    const Asked asked = Ask("t\n", remembered);
    EXPECT_FALSE(asked.Address);
    EXPECT_EQ(asked.Shown.find("ostatni"), std::string::npos);
}

}  // namespace
