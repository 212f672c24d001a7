#pragma once

// The user's decimal separator, as the windows read it: on Linux from the locale that
// LC_ALL, LC_NUMERIC or LANG names, on Windows from the regional settings.
char ReportDecimalSeparator();
