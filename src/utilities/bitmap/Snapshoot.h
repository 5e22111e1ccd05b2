#pragma once

#include <QImage>

class QWidget;

// A picture of a container as it draws now.
class Snapshoot
{
public:
    Snapshoot() = delete;

    // The container's width x height, cleared to opaque white (the picture keeps an alpha channel),
    // with the container and its children drawn at its own origin. A null image for a container
    // without a whole pixel of size.
    static QImage target(QWidget *container);
};
