#include "support/ServiceMessages.h"

#include <QXmlStreamReader>

namespace testsupport {

QString field(const QByteArray &xml, const QString &name)
{
    // Read with the stream reader, which keeps a text of spaces alone as it came.
    QXmlStreamReader reader(xml);
    while (!reader.atEnd()) {
        if (reader.readNext() == QXmlStreamReader::StartElement &&
            reader.name().toString().section(QLatin1Char(':'), -1) == name) {
            const QString text = reader.readElementText(QXmlStreamReader::IncludeChildElements);
            return reader.hasError() ? QString() : (text.isNull() ? QStringLiteral("") : text);
        }
    }
    return QString();
}

} // namespace testsupport
