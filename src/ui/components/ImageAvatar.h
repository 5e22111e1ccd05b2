#pragma once

#include "ui/components/KitWidget.h"

#include <QImage>

class PictureElement;

// A square picture with a frame drawn over it (the store frame of the embedded pictures). Both are
// h04 square from creation completion.
class ImageAvatar : public KitWidget
{
    Q_OBJECT
public:
    explicit ImageAvatar(QWidget *parent = nullptr);

    void setSource(const QString &source);
    void setSource(const QImage &image);

    PictureElement *avatar() const { return m_avatar; }
    PictureElement *maskAvatar() const { return m_maskAvatar; }

protected:
    void creationComplete() override;

private:
    PictureElement *m_avatar;
    PictureElement *m_maskAvatar;
};
