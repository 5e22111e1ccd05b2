#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

// The input handlers behind the fuzz targets. Each runs one input through the code it covers,
// checks what must hold whatever the input, and returns what went wrong (empty when nothing did).
// The fuzz targets abort on a non-empty answer; the regression test replays kept inputs through the
// same handlers in the ordinary (and sanitized) suite.
namespace fuzzinputs {

using Handler = QString (*)(const QByteArray &data);

struct Target
{
    const char *name;
    Handler run;
};

// Every target, by the name its corpus and regression folders carry.
const QList<Target> &targets();
Handler find(const QByteArray &name);

// A text reply sorted as the request loader sorts it, then its status read as JSON, XML and SOAP.
QString reply(const QByteArray &data);
// Values cut from the input (see FuzzInputs.cpp) filled into every request template of the service.
QString templates(const QByteArray &data);
// Text read as a date, month first and day first.
QString dates(const QByteArray &data);
// The bytes as the store file, opened, and opened again from what the first opening left.
QString store(const QByteArray &data);
// "group key language" on the first line, a catalogue in JSON after it.
QString texts(const QByteArray &data);
// The bytes as the newest database file, loaded with nothing to fall back on.
QString loader(const QByteArray &data);
// The bytes as the service profile, copied into the store.
QString profile(const QByteArray &data);
// The bytes as an "ObtenerPromo" reply, read into the promotion it describes.
QString promotion(const QByteArray &data);

} // namespace fuzzinputs
