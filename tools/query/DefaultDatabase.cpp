// Writes the database that ships with the application: the places, stores and categories a first
// start needs before any download, with promotions dated around the time of the build.
#include "standin/PromotionsDatabase.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QTextStream>

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() != 2) {
        QTextStream(stderr) << "usage: sornalia-default-database FILE\n";
        return 2;
    }
    const QString path = QFileInfo(args.at(1)).absoluteFilePath();
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile::remove(path);
    if (!standin::PromotionsDatabase::sample(path, QDateTime::currentDateTime())) {
        QTextStream(stderr) << "cannot write " << path << "\n";
        return 1;
    }
    return 0;
}
