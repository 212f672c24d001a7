#pragma once

// The toolkit's Form.h of the backend the build chose: Win32 or Qt.
#if defined(WATKI_TOOLKIT_WIN32)
#include "toolkit/win32/Form.h"
#else
#include "toolkit/qt/Form.h"
#endif
