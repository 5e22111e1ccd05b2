#pragma once

#include "platform/system/AddressSchemes.h"

#include <QStringList>

namespace platform {

// The desktop's scheme handlers, as the freedesktop.org associations record them: a scheme can be
// opened when some installed application is associated with "x-scheme-handler/<scheme>" in a
// mimeapps.list (default or added, and not removed there) or in the applications' MIME cache. The
// web and file schemes are always handled on a desktop.
class XdgAddressSchemes : public AddressSchemes
{
public:
    // Empty lists take the user's and the system's folders (XDG_CONFIG_HOME/DIRS, XDG_DATA_HOME/DIRS).
    explicit XdgAddressSchemes(QStringList configFolders = {}, QStringList applicationFolders = {});

    bool canOpen(const QString &address) const override;

    // The ids of the applications associated with the MIME type, most preferred first, installed or not.
    QStringList associations(const QString &mimeType) const;

private:
    bool installed(const QString &desktopId) const;
    QStringList listFiles() const;

    QStringList m_configFolders;
    QStringList m_applicationFolders;
};

} // namespace platform
