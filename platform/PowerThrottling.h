#pragma once

// A timed program keeps its processors' full speed: on Windows, a process whose window
// is in the background may otherwise be moved to slower, power-saving processors, and
// its figures would measure that. Elsewhere there is nothing to do. Call at start-up.
void KeepFullSpeed();
