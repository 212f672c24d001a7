#pragma once

// The toolkit's Controls.h of the backend the build chose: Win32 or Qt.
#if defined(WATKI_TOOLKIT_WIN32)
#include "toolkit/win32/Controls.h"
#else
#include "toolkit/qt/Controls.h"
#endif
