#pragma once

#include <QDir>
#include <QImage>
#include <QRect>
#include <QString>

// What the render tests share: the folder they leave their pictures in for a person to look at, and
// colour comparisons loose enough for antialiasing and premultiplication.
namespace testsupport {

// <build>/kit/, beside the test executables' folder.
QDir pictureFolder();

// Writes the picture as <name>.png into pictureFolder(), made on the way; false, with a warning,
// when it cannot be written.
bool keepPicture(const QImage &picture, const QString &name);

// Whether each channel of the two colours is within tolerance of the other.
bool closeTo(QRgb actual, QRgb expected, int tolerance);

// How many pixels of the area are within tolerance of the colour.
int countNear(const QImage &image, const QRect &area, QRgb colour, int tolerance = 12);

} // namespace testsupport
