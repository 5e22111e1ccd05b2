#pragma once

#include <QFont>
#include <QString>

class ImageLibrary;

// How the kit's components reach the layout metrics and turn them into pixels.
class KitMetrics
{
public:
    KitMetrics() = delete;

    // The model's library. Should a component be made before start-up has set one (a tool, a
    // test that did not ask for sizes), it gets the reference screen's values with one warning
    // instead of a crash.
    static const ImageLibrary &library();

    // The one rounding of a layout value, where it becomes a widget's size or a font's size.
    static int px(double value);

    // The named typeface at a layout font size.
    static QFont font(const QString &family, double size);
};
