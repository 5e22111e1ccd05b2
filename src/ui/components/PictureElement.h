#pragma once

#include <QImage>
#include <QPointer>
#include <QWidget>

#include <memory>

class QSvgRenderer;
class MediaLoader;

// A picture drawn into the element's rectangle, tinted when the element or an ancestor is. Its
// source is an embedded resource (":/pictures/..."), a file path or file:// address, or a web
// address; a source that cannot be shown leaves the element empty, without a report. Local pictures
// are taken at once; web pictures arrive later through a MediaLoader, and a newer source replaces a
// picture still on its way. The element lets presses through to what lies under it.
class PictureElement : public QWidget
{
    Q_OBJECT
public:
    // Stretch fills the rectangle; Contain keeps the picture's proportions, centred.
    enum class Fit { Stretch, Contain };

    explicit PictureElement(QWidget *parent = nullptr);
    ~PictureElement() override;

    QString source() const { return m_source; }
    void setSource(const QString &source);
    void setImage(const QImage &image);
    void clear();

    bool hasPicture() const;
    // The picture's own size; empty when there is none.
    QSizeF pictureSize() const;

    Fit fit() const { return m_fit; }
    void setFit(Fit fit);
    bool smooth() const { return m_smooth; }
    void setSmooth(bool smooth);
    // Degrees, about the element's centre.
    double rotation() const { return m_rotation; }
    void setRotation(double degrees);
    // A web source waits for the element's first paint before it is fetched: a long list builds
    // many rows that are never seen. Off by default.
    bool loadsWhenPainted() const { return m_loadWhenPainted; }
    void setLoadsWhenPainted(bool on) { m_loadWhenPainted = on; }

signals:
    void pictureChanged();

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    void dropPicture();
    void loadWeb();

    QString m_source;
    QImage m_image;
    std::shared_ptr<QSvgRenderer> m_svg;
    QPointer<MediaLoader> m_loader;
    Fit m_fit = Fit::Stretch;
    bool m_smooth = true;
    double m_rotation = 0;
    bool m_loadWhenPainted = false;
    // A web source not yet fetched, waiting for the first paint.
    bool m_webPending = false;
};
