#pragma once

#include <QRect>
#include <QString>
#include <vector>

#include "ResultFiles.h"

namespace expected {

struct Control {
    QString name;
    QString className;
    QRect stored;    // at 120 pixels per inch
    QString text;    // caption, or the text the box shows at start
    int fontHeight;  // the control's own font height in pixels; 0 for the form's font
};

inline constexpr int FormFontHeight = 14;

// The captions name the real result folder in place of the Windows one.
inline QString FolderCaption() {
    return QString::fromLocal8Bit(ResultFolder());
}

}  // namespace expected
