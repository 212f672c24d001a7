#pragma once

// What the multibench window must be, as its layout stores it (120 pixels per inch).

#include <system_error>

#include "ExpectedTypes.h"
#include "Unit1.h"
#include "platform/Exception.h"

namespace expected {

inline constexpr Size OuterSize{607, 507};
inline const std::string Caption = "Ciag Fibonacciego wielowątkowy";
inline const std::string MessageOpening = "Czas wykonywania obliczen: ";

// A function: the folder caption depends on the home folder the test sets.
inline std::vector<Control> Controls() {
    return {
        {"Label1",
         "TLabel",
         {10, 20, 552, 20},
         "Podaj który wyraz ciągu Fibonacciego chcesz policzyć w pierwszym wątku:",
         17},
        {"ComboBox1", "TComboBox", {10, 49, 100, 24}, "15", 0},
        {"Label2",
         "TLabel",
         {10, 89, 523, 20},
         "Podaj który wyraz ciągu Fibonacciego chcesz policzyć w drugim wątku:",
         17},
        {"Label3",
         "TLabel",
         {10, 158, 528, 20},
         "Podaj który wyraz ciągu Fibonacciego chcesz policzyć w trzecim wątku:",
         17},
        {"Label4",
         "TLabel",
         {10, 226, 568, 20},
         "Podaj jak dużą tablice chcesz posrtowac z losowych liczb w czwartym wątku:",
         17},
        {"Button1", "TButton", {79, 384, 405, 31}, "Do It!", 17},
        {"ComboBox2", "TComboBox", {10, 118, 100, 24}, "15", 0},
        {"ComboBox3", "TComboBox", {10, 187, 100, 24}, "15", 0},
        {"ComboBox4", "TComboBox", {10, 256, 100, 24}, "50", 0},
        {"ComboBox5", "TComboBox", {10, 325, 100, 24}, "50", 0},
        {"Label5",
         "TLabel",
         {10, 295, 545, 20},
         "Podaj jak dużą tablice chcesz posrtowac z losowych liczb w piątym wątku:",
         17},
        {"Label6",
         "TLabel",
         {98, 433, 381, 16},
         "Wyniki każdej funkcji zapisywane są w folderze: " + FolderCaption(),
         0},
    };
}

inline const std::vector<std::string> TabOrder{"ComboBox1", "Button1",   "ComboBox2",
                                               "ComboBox3", "ComboBox4", "ComboBox5"};

// Makes the next run fail where the run itself raises its Exception: a worker thread
// that cannot be created.
inline void MakeRunRaiseException(TForm1& form) {
    form.RunHooks.CreateThread = [](ThreadRoutine, void*,
                                    std::function<void()>) -> SuspendedThread {
        throw std::system_error(std::make_error_code(std::errc::resource_unavailable_try_again));
    };
}
inline const std::string RaisedMessage =
    "Nie udało się utworzyć wątku roboczego, obliczenia przerwano";

inline void MakeRunRunOutOfMemory(TForm1& form) {
    form.RunHooks.CreateThread = [](ThreadRoutine, void*,
                                    std::function<void()>) -> SuspendedThread {
        throw std::bad_alloc();
    };
}

inline void CountRuns(TForm1& form, int& runs) {
    form.RunHooks = {};
    form.RunHooks.AllCreated = [&runs] { ++runs; };
}

// Calls look once during the next run, inside the measured interval.
inline void WhileRunning(TForm1& form, std::function<void()> look) {
    form.RunHooks = {};
    form.RunHooks.AllCreated = std::move(look);
}

inline const RunState& State() {
    return ThreadedRunState;
}
inline const char* FirstFibonacciFile = "WieleWatwynik1.txt";

}  // namespace expected
