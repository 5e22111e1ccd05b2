#pragma once

#include <QImage>
#include <QString>

// A post for the microblog composer; a null bitmapData attaches no picture.
struct TwitterPost
{
    QString message;
    QImage bitmapData;
};
