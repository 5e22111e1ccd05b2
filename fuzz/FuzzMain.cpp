// libFuzzer entry of one target; the build names it through SORNALIA_FUZZ_TARGET.
#include "FuzzInputs.h"

#include <QCoreApplication>

#include <cstdio>
#include <cstdlib>

namespace {

fuzzinputs::Handler s_handler = nullptr;

void quiet(QtMsgType type, const QMessageLogContext &, const QString &message)
{
    // Warnings about bad input are expected by the thousand; only a fatal one matters.
    if (type == QtFatalMsg) {
        std::fprintf(stderr, "%s\n", qPrintable(message));
        std::abort();
    }
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    static int appArgc = 1;
    static char *appArgv[] = {(*argv)[0], nullptr};
    static QCoreApplication app(appArgc, appArgv);
    if (!std::getenv("SORNALIA_FUZZ_VERBOSE"))
        qInstallMessageHandler(quiet);
    s_handler = fuzzinputs::find(SORNALIA_FUZZ_TARGET);
    if (!s_handler) {
        std::fprintf(stderr, "no fuzz target named %s\n", SORNALIA_FUZZ_TARGET);
        std::abort();
    }
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QString problem =
        s_handler(QByteArray::fromRawData(reinterpret_cast<const char *>(data), qsizetype(size)));
    if (!problem.isEmpty()) {
        std::fprintf(stderr, "%s: %s\n", SORNALIA_FUZZ_TARGET, qPrintable(problem));
        std::abort();
    }
    return 0;
}
