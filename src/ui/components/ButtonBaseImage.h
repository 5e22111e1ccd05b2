#pragma once

#include "ui/components/KitWidget.h"

#include <QPointF>
#include <QPointer>
#include <QString>

#include <functional>

class MediaLoader;
class PictureElement;
class RequestLoader;
class TextLabel;

// A selectable square tile with a picture. The picture is read from a file cache under the storage
// folder or, when the cache lacks it, downloaded from the web host, written to the cache and then
// read from there. Whichever way the look-up ends, the tile reports once (imageLoadedCallback).
// A press on the tile flips its mark; a press on the corner icon, when it has one, does not.
class ButtonBaseImage : public KitWidget
{
    Q_OBJECT
public:
    explicit ButtonBaseImage(QWidget *parent = nullptr);
    ~ButtonBaseImage() override;

    // The mark to show when the tile enters the display.
    bool startSelected = false;
    // Web address of the server folder of the pictures.
    QString pathRemoteImage;
    // Cache folder, relative to the storage folder.
    QString pathLocaltore;
    // Seconds before the next picture load starts.
    double delayLoadImage = 0;
    // Called once the tile is done with its picture, shown or given up.
    std::function<void()> imageLoadedCallback;

    // Looks the picture up: `file` is the cache folder followed by the picture's name.
    void iconBrand(const QString &file);
    QString imageFile() const { return m_imageFile; }

    // The corner picture; an empty source removes the icon and its tap.
    void setIcon(const QString &source);
    bool hasIcon() const { return m_hasIcon; }
    // Corner picture width x - gaps.g03, height y.
    void iconDimension(const QPointF &size);

    bool selected() const { return m_selected; }
    void setSelected(bool selected);

    QWidget *contenBorder = nullptr;
    PictureElement *background = nullptr;
    PictureElement *border = nullptr;
    PictureElement *image = nullptr;
    TextLabel *txtLabel = nullptr;
    QWidget *gIconContent = nullptr;
    QWidget *gIcon = nullptr;
    PictureElement *icon = nullptr;

    // Mark colours of the frame.
    static constexpr QRgb SELECTED_COLOR = 0xFFEDED7F;

    QSize sizeHint() const override;

protected:
    // The name the tile shows when it ends without a picture; none by default.
    virtual QString tileName() const { return QString(); }
    void showNameInstead();

    void addedToStage() override;
    virtual void onAddedToStage();
    virtual void configLayout();
    virtual void onClick();
    virtual void onClickIcon();
    // The cached picture could not be read.
    virtual void onError();
    // The cached picture is shown.
    virtual void onFileLoaded(const QImage &picture);
    // The download failed.
    virtual void imageError();
    // The download arrived.
    virtual void imageLoaded(const QByteArray &bytes);
    // Storing the downloaded picture failed.
    virtual void onErrorSaved();

    void mousePressEvent(QMouseEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void report();
    void loadCached(const QString &path);
    void download();
    void layoutChildren();

    QString m_imageFile;
    bool m_selected = false;
    bool m_hasIcon = false;
    bool m_reported = false;
    QSizeF m_iconSize;
    QPointer<MediaLoader> m_loader;
    QPointer<RequestLoader> m_request;
};
