#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>

#include "platform/DecimalSeparator.h"

namespace {

// The locale's variables as a case sets them, the earlier values put back afterwards.
class LocaleVariables {
  public:
    LocaleVariables() {
        for (std::size_t i = 0; i < std::size(Names); ++i) {
            const char* value = std::getenv(Names[i]);
            saved_[i] = value == nullptr ? std::nullopt : std::optional<std::string>(value);
        }
    }
    ~LocaleVariables() {
        for (std::size_t i = 0; i < std::size(Names); ++i) {
            Set(Names[i], saved_[i] ? saved_[i]->c_str() : nullptr);
        }
    }
    static void Set(const char* name, const char* value) {
        if (value == nullptr) {
            ::unsetenv(name);
        } else {
            ::setenv(name, value, 1);
        }
    }

    static constexpr const char* Names[] = {"LC_ALL", "LC_NUMERIC", "LANG"};

  private:
    std::optional<std::string> saved_[3];
};

struct LocaleCase {
    const char* all;
    const char* numeric;
    const char* lang;
    char separator;
};

class UserDecimalSeparatorOnLinux : public testing::TestWithParam<LocaleCase> {};

// The first of LC_ALL, LC_NUMERIC and LANG that is set and not empty names the locale,
// as the C library takes it; Qt's locale data gives its separator.
TEST_P(UserDecimalSeparatorOnLinux, IsTheNamedLocalesByQtsData) {
    LocaleVariables variables;
    LocaleVariables::Set("LC_ALL", GetParam().all);
    LocaleVariables::Set("LC_NUMERIC", GetParam().numeric);
    LocaleVariables::Set("LANG", GetParam().lang);
    EXPECT_EQ(UserDecimalSeparator(), GetParam().separator);
}

INSTANTIATE_TEST_SUITE_P(Table, UserDecimalSeparatorOnLinux,
                         testing::Values(LocaleCase{"pl_PL.UTF-8", nullptr, nullptr, ','},
                                         LocaleCase{"en_US.UTF-8", "pl_PL", "pl_PL", '.'},
                                         LocaleCase{"", "de_DE@euro", "en_US", ','},
                                         LocaleCase{nullptr, nullptr, "pl_PL.UTF-8", ','},
                                         LocaleCase{"C", nullptr, "pl_PL", '.'},
                                         LocaleCase{nullptr, nullptr, nullptr, '.'}));

}  // namespace
