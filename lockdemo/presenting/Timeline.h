#pragma once

// The picture of lockdemo --timeline: a self-contained SVG with a row for each of the
// twelve threads, time across in milliseconds. A writer's strip is darker where it made
// more changes under ValueLock, with a red mark where its attempts on the lock failed;
// a reader's row shows its wait for PrintLock (light), its hold (dark) and the value it
// printed. The end of the recording is marked.

#include <string>

#include "lockdemo/demonstration/Recording.h"

std::string LockTimelineSvg(const LockRecording& recording);
