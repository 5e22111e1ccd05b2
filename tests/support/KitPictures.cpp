/*
 * Saves rendered pictures and compares their pixels with expected colours.
 */
#include "support/KitPictures.h"

#include <QCoreApplication>
#include <QDebug>

namespace testsupport {

QDir pictureFolder()
{
    return QDir(QCoreApplication::applicationDirPath() + QStringLiteral("/../kit"));
}

bool keepPicture(const QImage &picture, const QString &name)
{
    const QDir out = pictureFolder();
    const QString file = out.filePath(name + QStringLiteral(".png"));
    // The folder is made first because saving an image does not create missing folders.
    if (out.mkpath(QStringLiteral(".")) && picture.save(file))
        return true;
    qWarning() << "could not write" << file;
    return false;
}

bool closeTo(QRgb actual, QRgb expected, int tolerance)
{
    // The limit is inclusive and alpha is ignored: with tolerance 12, a red of 200 matches 212 but
    // not 213.
    return qAbs(qRed(actual) - qRed(expected)) <= tolerance &&
           qAbs(qGreen(actual) - qGreen(expected)) <= tolerance &&
           qAbs(qBlue(actual) - qBlue(expected)) <= tolerance;
}

int countNear(const QImage &image, const QRect &area, QRgb colour, int tolerance)
{
    int n = 0;
    // QRect's bottom() and right() are the last row and column inside the area, hence <=.
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            n += closeTo(image.pixel(x, y), colour, tolerance);
    return n;
}

} // namespace testsupport
