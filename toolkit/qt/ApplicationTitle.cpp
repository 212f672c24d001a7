/*
 * Makes a title from the path's text alone; the file need not exist.
 */
#include "ApplicationTitle.h"

#include <QFileInfo>

QString ApplicationTitleFor(const QString& executablePath) {
    QString name = QFileInfo(executablePath).fileName();
    const qsizetype stop = name.indexOf(QLatin1Char('.'));
    if (stop >= 0) {
        // With the stop at 0, as in ".tool", the title is empty.
        name.truncate(stop);
    }
    if (name.size() > 1) {
        name = name.left(1) + name.mid(1).toLower();
    }
    return name;
}
