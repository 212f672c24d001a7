/*
 * Finds the locale name for numbers in the environment and asks Qt's locale data for its decimal
 * separator.
 */
#include "platform/qt/DecimalSeparator.h"

#include <QLocale>
#include <QRegularExpression>

#include <cstdlib>

QString NumericLocaleName() {
    for (const char* variable : {"LC_ALL", "LC_NUMERIC", "LANG"}) {
        if (const char* value = std::getenv(variable); value != nullptr && *value != '\0') {
            return QString::fromLocal8Bit(value);
        }
    }
    return QStringLiteral("C");
}

char DecimalSeparatorOf(const QString& localeName) {
    // "pl_PL.UTF-8@euro" names the locale pl_PL; QLocale takes the part before the
    // code set and the modifier.
    QString name = localeName;
    // Cutting comes before the comparison below, so "C.UTF-8" also counts as "C".
    const qsizetype cut = name.indexOf(QRegularExpression(QStringLiteral("[.@]")));
    if (cut >= 0) {
        name.truncate(cut);
    }
    if (name.isEmpty() || name == QLatin1String("C") || name == QLatin1String("POSIX")) {
        return '.';
    }
    const QString separator = QLocale(name).decimalPoint();
    // The result is one char, so a separator outside ASCII falls back to the point; with "pl_PL"
    // the comma passes.
    if (separator.isEmpty() || separator.front().unicode() >= 0x80) {
        return '.';
    }
    return static_cast<char>(separator.front().unicode());
}
