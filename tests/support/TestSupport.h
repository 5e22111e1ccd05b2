#pragma once

#include <QByteArray>
#include <QImage>
#include <QString>

// Small helpers shared by the test executables.
namespace testsupport {

// Pins the process time zone for tests whose expectations depend on local time.
void pinTimeZone(const QByteArray &tz);

// Whether this process runs the data row with this index (counted from 0 within its table). A long
// table is spread over several processes that ctest runs side by side: SORNALIA_TEST_SHARD="i/n"
// keeps the rows whose index is i modulo n; without it every row runs.
bool inShard(int row);

// The file's bytes; empty when it cannot be read.
QByteArray readFile(const QString &path);
// Writes the bytes whole, making the folders on the way.
bool writeFile(const QString &path, const QByteArray &bytes);

// The picture as a file of the format would hold it.
QByteArray encoded(const QImage &image, const char *format = "PNG", int quality = -1);

// How far the process's resident memory rose above what it was when the watch was made: the
// kernel's peak figure is reset at construction and read by peakGrowth(), in bytes; -1 when the
// kernel does not offer it or the build runs under AddressSanitizer.
class MemoryWatch
{
public:
    MemoryWatch();
    qint64 peakGrowth() const;

private:
    qint64 m_start = -1;
};

} // namespace testsupport
