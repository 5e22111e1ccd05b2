#include "support/TestSupport.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QtGlobal>

#include <ctime>

namespace testsupport {

void pinTimeZone(const QByteArray &tz)
{
    qputenv("TZ", tz);
    tzset();
}

bool inShard(int row)
{
    const QByteArray shard = qgetenv("SORNALIA_TEST_SHARD");
    const qsizetype slash = shard.indexOf('/');
    if (slash < 0)
        return true;
    bool ok = false;
    const int index = shard.left(slash).toInt(&ok);
    bool okCount = false;
    const int count = shard.mid(slash + 1).toInt(&okCount);
    if (!ok || !okCount || count < 1)
        return true;
    return row % count == index;
}

QByteArray readFile(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

bool writeFile(const QString &path, const QByteArray &bytes)
{
    QDir().mkpath(QFileInfo(path).path());
    QFile f(path);
    return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size();
}

QByteArray encoded(const QImage &image, const char *format, int quality)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, format, quality);
    return bytes;
}

namespace {

// A figure of /proc/self/status in bytes, -1 when it is not there.
qint64 statusBytes(const QByteArray &field)
{
    QFile file(QStringLiteral("/proc/self/status"));
    if (!file.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray &line : file.readAll().split('\n')) {
        if (line.startsWith(QByteArray(field + ':')))
            return line.mid(field.size() + 1).trimmed().split(' ').first().toLongLong() * 1024;
    }
    return -1;
}

} // namespace

MemoryWatch::MemoryWatch()
{
#if defined(__SANITIZE_ADDRESS__)
    // The sanitizer keeps freed blocks in its quarantine (256 MB by default), so the resident figure
    // says nothing about what the code holds: the plain build checks it.
    return;
#endif
    // "5" resets the peak resident size to the current one.
    QFile clear(QStringLiteral("/proc/self/clear_refs"));
    if (clear.open(QIODevice::WriteOnly) && clear.write("5") == 1) {
        clear.close();
        m_start = statusBytes("VmRSS");
    }
}

qint64 MemoryWatch::peakGrowth() const
{
    if (m_start < 0)
        return -1;
    const qint64 peak = statusBytes("VmHWM");
    return peak < 0 ? -1 : peak - m_start;
}

} // namespace testsupport
