#pragma once

#include <QString>

namespace platform {

// Keeps files out of the device's backups. Phones back up the application's storage unless told
// otherwise; a Linux desktop has no such per-file mark, so here the call does nothing and always
// succeeds. Callers mark their files anyway, so the intent stays visible where it matters.
class Backup
{
public:
    static void excludeFromBackups(const QString &path);
};

} // namespace platform
