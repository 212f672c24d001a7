/*
 * Checks which text the user sees for an escaped error, in general and at start-up, and when a
 * full stop is added to it.
 */
#include <gtest/gtest.h>

#include <new>
#include <stdexcept>

#include "platform/Exception.h"
#include "toolkit/ErrorText.h"

namespace {

// Wraps a value of any copyable type as if it had been thrown and caught, so an int can stand for
// an unknown error.
template <class Error>
std::exception_ptr Escaped(Error error) {
    return std::make_exception_ptr(error);
}

TEST(ErrorText, GivesEachKindOfErrorItsText) {
    EXPECT_EQ(ErrorText(Escaped(Exception("Błąd zapisu"))), "Błąd zapisu.");
    EXPECT_EQ(ErrorText(Escaped(std::bad_alloc())), "Brak pamięci");
    EXPECT_EQ(ErrorText(Escaped(std::runtime_error("awaria"))), "awaria");
    EXPECT_EQ(ErrorText(Escaped(42)), "Nieznany błąd");
}

TEST(ErrorText, AtStartUpAnythingButAnExceptionShowsAnEmptyMessage) {
    EXPECT_EQ(StartUpErrorText(Escaped(Exception("Brak okna"))), "Brak okna.");
    EXPECT_EQ(StartUpErrorText(Escaped(std::bad_alloc())), "");
    EXPECT_EQ(StartUpErrorText(Escaped(42)), "");
}

struct FullStopCase {
    const char* message;
    const char* shown;
};

class ExceptionDisplay : public testing::TestWithParam<FullStopCase> {};

// The last character is compared with '.': '5' and 'ć' sort after it and get a full stop, while a
// space, a comma and the full stop itself do not. An empty message stays empty.
TEST_P(ExceptionDisplay, AddsAFullStopAfterACharacterThatSortsAfterIt) {
    EXPECT_EQ(ExceptionDisplayText(GetParam().message), GetParam().shown);
}

INSTANTIATE_TEST_SUITE_P(Cases, ExceptionDisplay,
                         testing::Values(FullStopCase{"Błąd", "Błąd."},
                                         FullStopCase{"Koniec.", "Koniec."},
                                         FullStopCase{"Koniec ", "Koniec "},
                                         FullStopCase{"a,", "a,"}, FullStopCase{"kod 5", "kod 5."},
                                         FullStopCase{"zażółć", "zażółć."}, FullStopCase{"", ""}));

}  // namespace
