#include "support/ModelFixture.h"

#include "platform/runtime/Runtime.h"
#include "platform/tween/Tweener.h"
#include "utilities/converters/Convert.h"
#include "utilities/data/SharedObjectManager.h"
#include "vo/DataValues.h"
#include "vo/Texts.h"

namespace testsupport {

ModelFixture::ModelFixture() : keychain(std::make_shared<platform::MemoryCredentialStore>())
{
    DataValues::reset();
    platform::Runtime::instance().resetOverrides();
    platform::Runtime::instance().setStorageDirectory(dir.path());
    if (DataValues::TEXTS.isEmpty()) {
        if (const auto catalogue =
                Convert::classToObject(QStringLiteral(":/Sornalia_texts.json"), &catalogueError))
            DataValues::TEXTS = *catalogue;
    }
}

ModelFixture::~ModelFixture()
{
    // The model outlives no test: its requests and files belong to this folder. Nor do its tweens,
    // the time scale or the service addresses.
    SingletonSornalia::dropForTests();
    platform::Tweener::instance().reset();
    platform::Runtime::instance().resetOverrides();
    // The catalogue stays: the next test's table of cases is built before its fixture.
    const QJsonObject texts = DataValues::TEXTS;
    DataValues::reset();
    DataValues::TEXTS = texts;
}

SingletonSornalia *ModelFixture::create(SingletonSornalia::TestSeam seam)
{
    if (!seam.credentials)
        seam.credentials = keychain;
    if (!seam.dialogLayer)
        seam.dialogLayer = &dialogs;
    model = SingletonSornalia::createForTests(seam);
    return model;
}

std::unique_ptr<SharedObjectManager> ModelFixture::reopenStore() const
{
    return std::make_unique<SharedObjectManager>(QStringLiteral("Sornalia"), DataValues::COOKIE_PROTOTYPE,
                                                 keychain);
}

QStringList ModelFixture::alerts() const
{
    QStringList out;
    for (const auto &shown : dialogs.shown) {
        if (shown.kind == platform::FakeDialogLayer::Kind::Alert)
            out.append(shown.title + QLatin1Char('|') + shown.message);
    }
    return out;
}

QString ModelFixture::text(const QString &group, const QString &key)
{
    return Texts::text(DataValues::TEXTS, group, key, QStringLiteral("esp"));
}

} // namespace testsupport
