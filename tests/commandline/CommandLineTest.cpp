#include <gtest/gtest.h>

#include <string>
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

}  // namespace
