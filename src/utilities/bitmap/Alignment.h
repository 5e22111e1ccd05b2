#pragma once

#include <QString>

// Placement codes of a picture inside a rectangle. Any other code means the centre.
class Alignment
{
public:
    Alignment() = delete;

    static inline const QString TOP_LEFT = QStringLiteral("TL");
    static inline const QString TOP = QStringLiteral("T");
    static inline const QString TOP_RIGHT = QStringLiteral("TR");
    static inline const QString LEFT = QStringLiteral("L");
    static inline const QString MIDDLE = QStringLiteral("C");
    static inline const QString RIGHT = QStringLiteral("R");
    static inline const QString BOTTOM_LEFT = QStringLiteral("BL");
    static inline const QString BOTTOM = QStringLiteral("B");
    static inline const QString BOTTOM_RIGHT = QStringLiteral("BR");

    // -1 left or top, 0 centre, 1 right or bottom.
    static int horizontalPlace(const QString &code);
    static int verticalPlace(const QString &code);
};
