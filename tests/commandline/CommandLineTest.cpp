#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "commandline/CommandLine.h"

namespace {

const ProgramDescription Program{"probe", "Sprawdza wiersz polecen.", "Nic wiecej.\n"};

CommandLineAnswer Read(std::vector<const char*> arguments) {
    arguments.insert(arguments.begin(), "/usr/bin/probe");
    return ReadCommandLine(static_cast<int>(arguments.size()), arguments.data(), Program);
}

TEST(CommandLine, WithoutArgumentsTheProgramRuns) {
    EXPECT_EQ(Read({}).What, CommandLineAnswer::Action::Run);
}

TEST(CommandLine, HelpAndVersionAnswerAndEndWithZero) {
    for (const char* help : {"--help", "-h"}) {
        const CommandLineAnswer answer = Read({help});
        EXPECT_EQ(answer.What, CommandLineAnswer::Action::Answer);
        EXPECT_EQ(answer.ExitCode, 0);
        EXPECT_EQ(answer.Text.rfind("Użycie: probe [--help | --version]\n", 0), 0u) << answer.Text;
        EXPECT_NE(answer.Text.find("Sprawdza wiersz polecen."), std::string::npos);
        EXPECT_NE(answer.Text.find("man probe"), std::string::npos);
    }
    const CommandLineAnswer version = Read({"--version"});
    EXPECT_EQ(version.What, CommandLineAnswer::Action::Answer);
    EXPECT_EQ(version.Text, std::string("probe ") + WATKI_TEST_VERSION + "\n");
    EXPECT_EQ(version.ExitCode, 0);
}

// --help ends by pointing to what there is to read: the manual where it is installed, the
// read-me's path on Windows, else the guide among the project's docs.
TEST(CommandLine, HelpPointsToWhatIsInstalled) {
    const ProgramDescription guided{"probe", "S.", "D.\n", "[--help | --version]", "docs/inny.md"};
    const struct {
        const ProgramDescription* program;
        const char* installed;
        const char* last;
    } cases[] = {
        {&Program, "man probe", "Więcej: man probe\n"},
        {&Program, "C:\\Program Files\\Watki\\README.txt",
         "Więcej: C:\\Program Files\\Watki\\README.txt\n"},
        {&Program, "",
         "Więcej: przewodnik docs/probe.md w źródłach projektu (po instalacji pakietu: man "
         "probe)\n"},
        {&guided, "",
         "Więcej: przewodnik docs/inny.md w źródłach projektu (po instalacji pakietu: man "
         "probe)\n"},
    };
    for (const auto& c : cases) {
        const std::string text = HelpText(*c.program, c.installed);
        const std::size_t last = text.rfind("Więcej: ");
        ASSERT_NE(last, std::string::npos) << text;
        EXPECT_EQ(text.substr(last), c.last);
    }
}

struct RefusedCase {
    std::vector<const char*> arguments;
    const char* named;
};

class Refused : public testing::TestWithParam<RefusedCase> {};

TEST_P(Refused, InOneLineWithExitCodeTwo) {
    const CommandLineAnswer answer = Read(GetParam().arguments);
    EXPECT_EQ(answer.What, CommandLineAnswer::Action::Refuse);
    EXPECT_EQ(answer.ExitCode, 2);
    EXPECT_EQ(answer.Text, std::string("probe: nieznany argument \"") + GetParam().named +
                               "\" (probe --help opisuje program)\n");
}

INSTANTIATE_TEST_SUITE_P(Cases, Refused,
                         testing::Values(RefusedCase{{"--verbose"}, "--verbose"},
                                         RefusedCase{{"40"}, "40"},
                                         RefusedCase{{"--help", "extra"}, "extra"},
                                         RefusedCase{{"--version", "--help"}, "--help"},
                                         RefusedCase{{"-platform", "offscreen"}, "-platform"},
                                         RefusedCase{{""}, ""}));

// "--option=value" split at its first "=", only for a long option; anything else stays
// whole, so that a choice or a file named "a=b" is never taken for an option's value.
struct SplitCase {
    const char* argument;
    const char* name;
    std::optional<std::string_view> value;
};

class OptionValue : public testing::TestWithParam<SplitCase> {};

TEST_P(OptionValue, IsSplitOffALongOptionOnly) {
    std::string_view argument = GetParam().argument;
    EXPECT_EQ(SplitOptionValue(argument), GetParam().value);
    EXPECT_EQ(argument, GetParam().name);
}

INSTANTIATE_TEST_SUITE_P(Cases, OptionValue,
                         testing::Values(SplitCase{"--runs=5", "--runs", "5"},
                                         SplitCase{"--report=", "--report", ""},
                                         SplitCase{"--report=a=b.html", "--report", "a=b.html"},
                                         SplitCase{"--runs", "--runs", std::nullopt},
                                         SplitCase{"-x=1", "-x=1", std::nullopt},
                                         SplitCase{"a=b.json", "a=b.json", std::nullopt},
                                         SplitCase{"--=x", "--", "x"}));

}  // namespace
