/*
 * Answers each question about the device from layers: a value put in by a setter wins, then an
 * environment setting where one is read, then what Qt reports or a fixed default. Nothing worked
 * out is cached, so a getter can answer differently once its source changes. Application state and
 * window visibility both feed setSuspended(), whose single flag drops repeats before a signal goes
 * out.
 */
#include "platform/runtime/Runtime.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QRegularExpression>
#include <QScreen>
#include <QStandardPaths>
#include <QStorageInfo>
#include <QSysInfo>

namespace platform {

namespace {
constexpr QSize kDefaultApplicationSize(540, 960);

std::optional<QSize> sizeFromSetting(const QString &text)
{
    // Two to five digits a side keep toInt() in range: " 540 X 960 " gives 540 by 960, while
    // "5x960" or "-540x960" gives nothing and the caller's default applies.
    static const QRegularExpression form(QStringLiteral("^\\s*(\\d{2,5})\\s*[xX]\\s*(\\d{2,5})\\s*$"));
    const auto m = form.match(text);
    if (!m.hasMatch())
        return std::nullopt;
    return QSize(m.captured(1).toInt(), m.captured(2).toInt());
}
} // namespace

Runtime &Runtime::instance()
{
    // The pointer is static, not the object, so no destructor runs at exit, when the application
    // object may be gone already.
    static Runtime *runtime = new Runtime; // lives for the whole run
    return *runtime;
}

Runtime::Runtime() = default;

QString Runtime::deviceMaker() const
{
    // The optional tells "not set" from "set to an empty text", which is returned as it is.
    if (m_deviceMaker)
        return *m_deviceMaker;
    return QSysInfo::prettyProductName() + QLatin1Char(' ') + QSysInfo::kernelType();
}

void Runtime::setDeviceMaker(const QString &text)
{
    m_deviceMaker = text;
}

QString Runtime::appVersion() const
{
    return m_appVersion.value_or(QStringLiteral(SORNALIA_VERSION));
}

void Runtime::setAppVersion(const QString &version)
{
    m_appVersion = version;
}

QSize Runtime::applicationSize() const
{
    if (m_applicationSize)
        return *m_applicationSize;
    if (auto fromEnv = sizeFromSetting(qEnvironmentVariable("SORNALIA_SIZE")))
        return *fromEnv;
    return kDefaultApplicationSize;
}

void Runtime::setApplicationSize(const QSize &size)
{
    m_applicationSize = size;
}

QSize Runtime::screenResolution() const
{
    if (m_screenResolution)
        return *m_screenResolution;
    if (qGuiApp) {
        // size() is in device-independent pixels; the ratio turns it into physical ones, so 1280 x
        // 720 at 1.5 gives 1920 x 1080.
        if (const QScreen *screen = QGuiApplication::primaryScreen())
            return screen->size() * screen->devicePixelRatio();
    }
    return applicationSize();
}

void Runtime::setScreenResolution(const QSize &size)
{
    m_screenResolution = size;
}

QString Runtime::storageDirectory() const
{
    if (m_storageDirectory)
        return *m_storageDirectory;
    const QString fromEnv = qEnvironmentVariable("SORNALIA_STORAGE");
    if (!fromEnv.isEmpty())
        return QDir(fromEnv).absolutePath();
    // This location contains the organisation and application names, so it moves if they are set
    // after the first call.
    QString location = QStandardPaths::writableLocation(QStandardPaths::AppLocalDataLocation);
    if (location.isEmpty())
        location = QDir::home().filePath(QStringLiteral(".sornalia"));
    return location;
}

void Runtime::setStorageDirectory(const QString &path)
{
    // Made absolute now, so a later change of the working directory does not move the folder.
    m_storageDirectory = QDir(path).absolutePath();
}

QString Runtime::installDirectory() const
{
    return QCoreApplication::instance() ? QCoreApplication::applicationDirPath() : QDir::currentPath();
}

qint64 Runtime::freeSpaceBytes() const
{
    if (m_freeSpace)
        return *m_freeSpace;
    QFileInfo probe(storageDirectory());
    // QStorageInfo needs an existing path. With only /data present, /data/a/b steps to /data/a,
    // then /data; the root ends the climb.
    while (!probe.exists() && !probe.isRoot() && probe.absoluteFilePath() != probe.absolutePath())
        probe = QFileInfo(probe.absolutePath());
    const QStorageInfo volume(probe.absoluteFilePath());
    // An unusable volume counts as having no free space.
    return volume.isValid() ? volume.bytesAvailable() : 0;
}

void Runtime::setFreeSpaceBytes(std::optional<qint64> bytes)
{
    m_freeSpace = bytes;
}

void Runtime::setFrameRate(int fps)
{
    if (fps == m_frameRate)
        return;
    // Stored before the signal, so a slot that reads frameRate() sees the new value.
    m_frameRate = fps;
    emit frameRateChanged(fps);
}

void Runtime::watchLifecycle()
{
    // The flag prevents a second connection; without an application it stays unset, so a later
    // call can still connect.
    if (m_watching || !qGuiApp)
        return;
    m_watching = true;
    // On a desktop a window that is merely inactive is still in use: only hidden or suspended
    // counts as the phone's suspend.
    connect(qGuiApp, &QGuiApplication::applicationStateChanged, this, [this](Qt::ApplicationState state) {
        if (state == Qt::ApplicationActive)
            setSuspended(false);
        else if (state == Qt::ApplicationSuspended || state == Qt::ApplicationHidden)
            setSuspended(true);
    });
}

void Runtime::watchWindow(QWindow *window)
{
    if (m_window)
        disconnect(m_window, nullptr, this, nullptr);
    m_window = window;
    if (!window) {
        // Clearing the flag lets the next window's first hide be reported.
        m_suspended = false;
        return;
    }
    // Only changes are followed: a window already hidden raises nothing until its visibility
    // changes.
    connect(window, &QWindow::visibilityChanged, this, [this](QWindow::Visibility visibility) {
        setSuspended(visibility == QWindow::Minimized || visibility == QWindow::Hidden);
    });
}

void Runtime::setSuspended(bool suspended)
{
    if (suspended == m_suspended)
        return;
    m_suspended = suspended;
    // The parameter hides the signal of the same name, hence this->.
    if (suspended)
        emit this->suspended();
    else
        emit activated();
}

void Runtime::setBackgroundColor(const QColor &colour)
{
    if (colour == m_backgroundColor)
        return;
    m_backgroundColor = colour;
    emit backgroundColorChanged(colour);
}

// Frame rate, background colour and the watched window are no overrides and stay.
void Runtime::resetOverrides()
{
    m_deviceMaker.reset();
    m_appVersion.reset();
    m_applicationSize.reset();
    m_screenResolution.reset();
    m_storageDirectory.reset();
    m_freeSpace.reset();
}

} // namespace platform
