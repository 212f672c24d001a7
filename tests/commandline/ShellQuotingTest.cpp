#include "commandline/ShellQuoting.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

struct Quoting {
    const char* Name;
    std::string Word;
    std::string Posix;
    std::string PowerShell;
};

class QuotedWords : public testing::TestWithParam<Quoting> {};

TEST_P(QuotedWords, ComeBackAsTheWordAndRunNothing) {
    EXPECT_EQ(ShellWord(GetParam().Word, CommandShell::Posix), GetParam().Posix);
    EXPECT_EQ(ShellWord(GetParam().Word, CommandShell::PowerShell), GetParam().PowerShell);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, QuotedWords,
    testing::Values(
        Quoting{"Plain", "--runs=5", "--runs=5", "'--runs=5'"},
        Quoting{"PlainPath", "wyniki/f.json", "wyniki/f.json", "wyniki/f.json"},
        Quoting{"Empty", "", "''", "''"}, Quoting{"Space", "a b.html", "'a b.html'", "'a b.html'"},
        Quoting{"CommandSubstitution", "r$(touch PWNED).html", "'r$(touch PWNED).html'",
                "'r$(touch PWNED).html'"},
        Quoting{"Backquotes", "`id`", "'`id`'", "'`id`'"},
        Quoting{"Braces", "x{1,2}.json", "'x{1,2}.json'", "'x{1,2}.json'"},
        Quoting{"Glob", "*.json", "'*.json'", "'*.json'"},
        Quoting{"TildeAndHash", "~/Watki #x", "'~/Watki #x'", "'~/Watki #x'"},
        Quoting{"Bang", "a!b", "'a!b'", "'a!b'"}, Quoting{"EqualsFirst", "=ls", "'=ls'", "'=ls'"},
        Quoting{"Quote", "it's", "'it'\\''s'", "'it''s'"},
        Quoting{"TypographicQuote", "it\u2019s", "'it\u2019s'", "'it\u2019\u2019s'"},
        Quoting{"DoubleQuote", "a\"b", "'a\"b'", "'a\"b'"},
        Quoting{"Polish", "zażółć.json", "'zażółć.json'", "'zażółć.json'"},
        Quoting{"NewLine", "5\nrm -rf ~", "'5'$'\\n''rm -rf ~'", "\"5`nrm -rf ~\""},
        Quoting{"NotUtf8", "bad\xff.json", "'bad'$'\\xff''.json'", "'bad\uFFFD.json'"},
        Quoting{"C1Control", "a\u009bb", "'a'$'\\xc2\\x9b''b'", "\"a$([char]0x009b)b\""},
        Quoting{"BidiOverride", "a\u202eb", "'a'$'\\xe2\\x80\\xae''b'", "\"a$([char]0x202e)b\""},
        Quoting{"ControlsWithDollar", "$x\t", "'$x'$'\\t'", "\"`$x`t\""},
        Quoting{"DashWithDot", "-x.html", "-x.html", "'-x.html'"},
        Quoting{"Comma", "1,2", "1,2", "'1,2'"}),
    [](const testing::TestParamInfo<Quoting>& info) { return std::string(info.param.Name); });

TEST(ShellCommand, QuotesEachWordAndCallsAQuotedProgramInPowerShell) {
    const std::vector<std::string> words{"comparebench", "--json", "a b.json"};
    EXPECT_EQ(ShellCommand(words, CommandShell::Posix), "comparebench --json 'a b.json'");
    EXPECT_EQ(ShellCommand(words, CommandShell::PowerShell), "comparebench --json 'a b.json'");
    EXPECT_EQ(ShellCommand({"my bench.exe", "-h"}, CommandShell::PowerShell),
              "& 'my bench.exe' -h");
}

}  // namespace
