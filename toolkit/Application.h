#pragma once

// The toolkit's Application.h of the backend the build chose: Win32 or Qt.
#if defined(WATKI_TOOLKIT_WIN32)
#include "toolkit/win32/Application.h"
#else
#include "toolkit/qt/Application.h"
#endif
