/*
 * Defines the log category of these classes and makes type names readable where the C++ ABI header
 * is available, returning them unchanged elsewhere.
 */
#include "platform/mvcs/MvcsLog.h"

#include <cstdlib>
#include <memory>

#if __has_include(<cxxabi.h>)
#include <cxxabi.h>
#define SORNALIA_HAVE_CXXABI 1
#endif

namespace platform {

Q_LOGGING_CATEGORY(lcMvcs, "sornalia.mvcs")

QString demangledName(const char *mangled)
{
#ifdef SORNALIA_HAVE_CXXABI
    int status = 0;
    // __cxa_demangle allocates the buffer with malloc, hence free as the deleter.
    std::unique_ptr<char, void (*)(void *)> name(abi::__cxa_demangle(mangled, nullptr, nullptr, &status),
                                                 std::free);
    if (status == 0 && name)
        return QString::fromLatin1(name.get());
#endif
    return QString::fromLatin1(mangled);
}

} // namespace platform
