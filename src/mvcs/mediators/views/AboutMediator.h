#pragma once

#include "mvcs/mediators/views/base/SornaliaMediator.h"

#include <QDateTime>
#include <QString>
#include <QUrl>

class About;

namespace platform {
class Event;
}

// The about page: versions, the contact mail, the terms page, the registration id behind the
// seventh press on the logo, and the header's back arrow while the page is in its navigator.
class AboutMediator : public SornaliaMediator
{
    Q_OBJECT
public:
    AboutMediator();
    ~AboutMediator() override;

    void initialize() override;

    // "Actualización: " + the database name up to its first "-" + "." + its date in epoch ms.
    static QString databaseStamp(const QString &versionDatabase, const QDateTime &dateDatabase);
    // The contact mail address for the user's e-mail.
    static QUrl contactAddress(const QString &contact, const QString &email);

    void onContact();
    void onLegal();
    void onLogo();
    void onBack(platform::Event &event);

    // Presses on the logo since the page was built.
    int clickCount = 0;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void configLayout();

    About *m_view = nullptr;
};
