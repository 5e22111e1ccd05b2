#pragma once

#include <QHash>
#include <QImage>
#include <QString>
#include <QStringList>

namespace standin {

// The pictures a promotions database names, drawn here so that the stand-in's web site serves a
// whole application: store logos (img/tiendas/), promotion pictures (img/promociones/), home
// banners (img/banners/), category and subcategory pictures (img/categorias/) and the two share
// pictures (img/sm/). Each name's picture has its own colours, derived from the name, so that
// neighbouring rows are told apart; the file's suffix chooses PNG or JPEG.
//
// A picture is drawn the first time it is asked for and kept in the folder from then on, so that
// starting the stand-in costs nothing for the pictures nobody fetches.
class SamplePictures
{
public:
    enum class Kind { Logo, Promotion, Banner, Category, Share };

    // imageFolder is the web site's "img"; the names come from the database at databasePath.
    SamplePictures(const QString &imageFolder, const QString &databasePath);

    // relative is the path under "img" ("tiendas/voltio.png"). Draws the picture into the folder
    // when the database names it and no file is there yet; a file already there is kept.
    // True when the file is there afterwards.
    bool ensure(const QString &relative) const;

    // label: the name the picture shows (a store's or a category's), when fonts are at hand.
    static QImage draw(Kind kind, const QString &name, const QString &label = QString());

private:
    struct Wanted
    {
        Kind kind;
        QString label;
    };
    bool write(const QString &relative, const Wanted &wanted) const;

    QString m_folder;
    QHash<QString, Wanted> m_wanted; // by path under "img"
};

} // namespace standin
