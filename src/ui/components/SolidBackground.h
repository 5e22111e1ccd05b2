#pragma once

#include "ui/components/KitWidget.h"
#include "ui/components/PictureElement.h"

#include <QPointer>

// A filled and stroked rectangle as large as its parent; or, once asked, a picture stretched over
// it (image) or an opaque colour plate (bitmapFillColor). Either of those takes the rectangle's
// place for good. The background of most components and screens, and the material of lines, bars
// and dots. A stroke weight of 0 is a hairline.
class SolidBackground : public KitWidget
{
    Q_OBJECT
    Q_PROPERTY(QColor color READ color WRITE setColor NOTIFY colorChanged)
    Q_PROPERTY(double alphaBackground READ alphaBackground WRITE setAlphaBackground)
    Q_PROPERTY(QColor colorStroke READ colorStroke WRITE setColorStroke NOTIFY colorStrokeChanged)
    Q_PROPERTY(double alphaStroke READ alphaStroke WRITE setAlphaStroke NOTIFY alphaStrokeChanged)
    Q_PROPERTY(double weightStroke READ weightStroke WRITE setWeightStroke NOTIFY weightStrokeChanged)
    Q_PROPERTY(double radiusXY READ radiusXY WRITE setRadiusXY NOTIFY radiusXYChanged)
public:
    explicit SolidBackground(QWidget *parent = nullptr);

    QColor color() const { return m_color; }
    void setColor(const QColor &color);
    double alphaBackground() const { return m_alphaBackground; }
    void setAlphaBackground(double alpha);
    QColor colorStroke() const { return m_colorStroke; }
    void setColorStroke(const QColor &color);
    double alphaStroke() const { return m_alphaStroke; }
    void setAlphaStroke(double alpha);
    double weightStroke() const { return m_weightStroke; }
    void setWeightStroke(double weight);
    double radiusXY() const { return m_radiusXY; }
    void setRadiusXY(double radius);

    // Taken at creation completion: a picture to show instead of the rectangle.
    QString imageBackground() const { return m_imageBackground; }
    void setImageBackground(const QString &source) { m_imageBackground = source; }
    // Taken at creation completion when valid: the colour of a plate that replaces the rectangle.
    QColor bitmapFill() const { return m_bitmapFill; }
    void setBitmapFill(const QColor &color) { m_bitmapFill = color; }

    // Replaces every child by one picture element, "imageBackground", stretched over the component.
    void setImage(const QString &source);
    // Replaces every child by an opaque plate of the colour, made at the component's current size
    // (at least 1 x 1) and stretched to the size it takes later.
    void setBitmapFillColor(const QColor &color);

    // False once a picture or a plate has replaced the rectangle.
    bool showsRectangle() const { return m_rectangle; }
    // The picture element that replaced the rectangle, if any.
    PictureElement *imageElement() const { return m_picture; }

signals:
    void colorChanged(const QColor &color);
    void colorStrokeChanged(const QColor &color);
    void alphaStrokeChanged(double alpha);
    void weightStrokeChanged(double weight);
    void radiusXYChanged(double radius);

protected:
    void creationComplete() override;
    void paintEvent(QPaintEvent *event) override;

private:
    PictureElement *replaceChildren(const QString &id);

    QColor m_color = Qt::white;
    double m_alphaBackground = 1;
    QColor m_colorStroke = Qt::black;
    double m_alphaStroke = 1;
    double m_weightStroke = 0;
    double m_radiusXY = 0;
    QString m_imageBackground;
    QColor m_bitmapFill;
    bool m_rectangle = true;
    QPointer<PictureElement> m_picture;
};
