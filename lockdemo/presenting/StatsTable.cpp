/*
 * Builds the statistics as one plain text, a line for each writer, then for each reader, then the
 * whole time, and leaves the printing to the caller.
 */
#include "lockdemo/presenting/StatsTable.h"

#include <cstdio>

namespace {

std::string Seconds(double value) {
    char text[32];
    std::snprintf(text, sizeof text, "%.3f s", value);
    return text;
}

}  // namespace

std::string StatsTableText(const LockCounters& counters, double seconds,
                           std::optional<double> recordingCut) {
    std::string text = "\nStatystyka zamkow:\n";
    for (std::size_t w = 0; w < counters.Writers.size(); ++w) {
        const WriterCounts& writer = counters.Writers[w];
        // The relaxed loads give two separate counts, not one common moment, if the writer is
        // still running.
        text += "pisarz " + std::to_string(w + 1) + ": zmiany " +
                std::to_string(writer.Passes.load(std::memory_order_relaxed)) +
                ", nieudane proby wejscia do ValueLock " +
                std::to_string(writer.FailedAttempts.load(std::memory_order_relaxed)) + "\n";
    }
    for (const CountingReader& reader : counters.Readers) {
        text += "czytelnik " + std::to_string(reader.Number) + ": czekal na PrintLock " +
                Seconds(reader.WaitedSeconds) + "\n";
    }
    text += "caly przebieg: " + Seconds(seconds) + "\n";
    // Tests whether a time was given, not its size, so a cut at 0 seconds is told too.
    if (recordingCut) {
        text += "zapis pisarzy urwany po " + Seconds(*recordingCut) +
                ": zmiany pozniejsze liczy ta tabela, obrazek i slad ich nie pokazuja\n";
    }
    return text;
}
