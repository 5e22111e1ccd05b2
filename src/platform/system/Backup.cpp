#include "platform/system/Backup.h"

namespace platform {

void Backup::excludeFromBackups(const QString &path)
{
    // No per-file backup exclusion exists on a Linux desktop.
    Q_UNUSED(path);
}

} // namespace platform
