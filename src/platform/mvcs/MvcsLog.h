#pragma once

#include <QLoggingCategory>
#include <QString>

#include <typeindex>
#include <typeinfo>

namespace platform {

Q_DECLARE_LOGGING_CATEGORY(lcMvcs)

// Readable class name for log lines about mappings.
QString demangledName(const char *mangled);
inline QString demangledName(const std::type_info &type)
{
    return demangledName(type.name());
}
inline QString demangledName(std::type_index type)
{
    return demangledName(type.name());
}

template <class T>
QString typeName()
{
    return demangledName(typeid(T));
}

} // namespace platform
