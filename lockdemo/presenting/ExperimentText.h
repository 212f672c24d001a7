#pragma once

// What lockdemo --experiment prints: first what was found, one sentence a way, then the
// evidence (per way what each writer did and every lost change's lineage, then the ways
// side by side), in Polish, every paragraph wrapped to the console's width, with the
// decimal separator of comparebench's report.

#include <string>
#include <vector>

#include "lockdemo/experiment/Experiment.h"

// No line longer than `width` columns (at least 60 fit every table).
std::string ExperimentText(const ExperimentOutcome& experiment, char separator, int width = 80);

// What the experiment's own measuring does to what it measures: every way records the
// lineage, and the takers of a lock sign. One paragraph.
std::string InstrumentsNote();

// What each way shows, for a student: one sentence a way.
std::string GuardLesson(Guard way);

// What a way found, one sentence: "none, bez zamka: przepadło 314 920 z 702 462 zmian
// (45 %)", "enter, czekanie na zamek: żadna z 702 462 zmian nie przepadła".
std::string WayFinding(const WayOutcome& way, char separator);

// Where every example of a way's lost changes shows the same change, why: a writer's
// change depends on the calendar second. Empty otherwise.
std::string SameChangesNote(const WayOutcome& way);

// A whole count with its thousands apart ("702 462", a no-break space between).
std::string GroupedCount(std::uint64_t count);
