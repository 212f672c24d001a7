#pragma once

#include <QString>

// The application's title as taken from its executable: the file name without its
// folder, cut at its first full stop, every character after the first in lower case.
QString ApplicationTitleFor(const QString& executablePath);
