#pragma once

// What the solobench window must be, as its layout stores it (120 pixels per inch).

#include "ExpectedTypes.h"
#include "Unit1.h"
#include "platform/Exception.h"

namespace expected {

inline constexpr Size OuterSize{552, 487};
inline const std::string Caption = "Ciag Fibonacciego jednowątkowy";
inline const std::string MessageOpening = "Czas wykonywania obliczen i zapisu: ";

// A function: the folder caption depends on the home folder the test sets.
inline std::vector<Control> Controls() {
    return {
        {"Label1",
         "TLabel",
         {10, 20, 509, 20},
         "Podaj który wyraz ciągu Fibonacciego chcesz policzyć jako pierwszy:",
         17},
        {"ComboBox1", "TComboBox", {10, 49, 100, 24}, "15", 0},
        {"Label2",
         "TLabel",
         {10, 89, 480, 20},
         "Podaj który wyraz ciągu Fibonacciego chcesz policzyć jako drugi:",
         17},
        {"Label4",
         "TLabel",
         {10, 226, 429, 20},
         "Podaj jak dużą tablice losowych intów chcesz posortowac:",
         17},
        {"Label5",
         "TLabel",
         {10, 295, 402, 20},
         "Podaj jak dużą drugą tablice intów chcesz posortować:",
         17},
        {"Button1", "TButton", {30, 384, 404, 31}, "Do It!", 17},
        {"ComboBox2", "TComboBox", {10, 118, 100, 24}, "15", 0},
        {"ComboBox4", "TComboBox", {10, 256, 100, 24}, "50", 0},
        {"Label8",
         "TLabel",
         {20, 423, 405, 16},
         "Wyniki każdej funkcji zostaną zapisane do katalogu " + FolderCaption(),
         0},
        {"Label3",
         "TLabel",
         {10, 158, 485, 20},
         "Podaj który wyraz ciągu Fibonacciego chcesz policzyć jako trzeci:",
         17},
        {"ComboBox3", "TComboBox", {10, 187, 100, 24}, "15", 0},
        {"ComboBox5", "TComboBox", {10, 325, 100, 24}, "50", 0},
    };
}

// From the second term box the focus goes down to the first size box, back up to the
// third term box, then down to the second size box.
inline const std::vector<std::string> TabOrder{"ComboBox1", "Button1",   "ComboBox2",
                                               "ComboBox4", "ComboBox3", "ComboBox5"};

inline void MakeRunRaiseException(TForm1& form) {
    form.RunHooks.TaskBegins = [](std::int32_t task) {
        // Before the first task: the boxes are read, nothing is computed yet.
        if (task == 1) {
            throw Exception("Awaria w trakcie zadania");
        }
    };
}
inline const std::string RaisedMessage = "Awaria w trakcie zadania";

inline void MakeRunRunOutOfMemory(TForm1& form) {
    form.RunHooks.TaskBegins = [](std::int32_t) { throw std::bad_alloc(); };
}

inline void CountRuns(TForm1& form, int& runs) {
    form.RunHooks = {};
    form.RunHooks.TaskBegins = [&runs](std::int32_t task) {
        if (task == 1) {
            ++runs;
        }
    };
}

// Calls look once during the next run, inside the measured interval.
inline void WhileRunning(TForm1& form, std::function<void()> look) {
    form.RunHooks = {};
    form.RunHooks.TaskBegins = [look = std::move(look)](std::int32_t task) {
        if (task == 1) {
            look();
        }
    };
}

inline const RunState& State() {
    return SequentialRunState;
}
inline const char* FirstFibonacciFile = "Watek1wynik1.txt";

}  // namespace expected
