#pragma once

#include <QColor>
#include <QObject>
#include <QPointer>
#include <QSize>
#include <QString>
#include <QWindow>

#include <optional>

namespace platform {

// What the phone runtime tells the application about itself and its device. On Linux the values
// come from the system and from settings; tests override them.
class Runtime : public QObject
{
    Q_OBJECT
public:
    static Runtime &instance();

    // The text that names the device's maker and system ("Android 13 ...", "iOS 16 ...").
    QString deviceMaker() const;
    void setDeviceMaker(const QString &text);

    // The version number of the application descriptor: three whole numbers joined by ".".
    QString appVersion() const;
    void setAppVersion(const QString &version);

    // The application's size in pixels: a setting (SORNALIA_SIZE=WxH), 540 x 960 by default.
    QSize applicationSize() const;
    void setApplicationSize(const QSize &size);

    // The screen's resolution in pixels; the primary screen's when there is one.
    QSize screenResolution() const;
    void setScreenResolution(const QSize &size);

    // The storage folder, where the application writes (SORNALIA_STORAGE, else the per-user data
    // location), and the folder the application is installed in.
    QString storageDirectory() const;
    void setStorageDirectory(const QString &path);
    QString installDirectory() const;

    // Free bytes on the volume of the storage folder (the nearest existing ancestor when the folder
    // is not made yet). Tests set a figure.
    qint64 freeSpaceBytes() const;
    void setFreeSpaceBytes(std::optional<qint64> bytes);

    int frameRate() const { return m_frameRate; }
    void setFrameRate(int fps);

    // The application's own background: what shows where no screen paints. The window that stands
    // for the screen paints it; it is no palette, so no screen's own colour changes with it.
    QColor backgroundColor() const { return m_backgroundColor; }
    void setBackgroundColor(const QColor &colour);

    // Starts turning the application's state changes into activated/suspended. Needs a
    // QGuiApplication; safe to call more than once.
    void watchLifecycle();
    // Follows the application's window as well: a desktop reports no suspended application, so a
    // window that is minimised or hidden is the suspend and its return the resume. Null stops
    // following it (without a resume), as the application does on its way down.
    void watchWindow(QWindow *window);

    // Puts every override back to the system's values.
    void resetOverrides();

signals:
    void activated();
    void suspended();
    void frameRateChanged(int fps);
    void backgroundColorChanged(const QColor &colour);

private:
    Runtime();
    void setSuspended(bool suspended);

    std::optional<QString> m_deviceMaker;
    std::optional<QString> m_appVersion;
    std::optional<QSize> m_applicationSize;
    std::optional<QSize> m_screenResolution;
    std::optional<QString> m_storageDirectory;
    std::optional<qint64> m_freeSpace;
    int m_frameRate = 30;
    QColor m_backgroundColor;
    bool m_watching = false;
    bool m_suspended = false;
    QPointer<QWindow> m_window;
};

} // namespace platform
