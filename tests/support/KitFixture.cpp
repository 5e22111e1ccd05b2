/*
 * Prepares a model with an image library for a 540 x 960 layout, and opens and closes the window
 * and stage used by a test. openWindow() comes before openStage(), and flush() needs a stage.
 */
#include "support/KitFixture.h"

#include "models/ImageLibrary.h"
#include "platform/credentials/CredentialStore.h"
#include "platform/mvcs/Stage.h"

namespace testsupport {

std::shared_ptr<ImageLibrary> installKitLibrary(SingletonSornalia *model)
{
    auto library = std::make_shared<ImageLibrary>();
    library->setCurrentDpiSizes(DisplayObjectSize(540, 960));
    model->imageLibrary = library;
    return library;
}

KitFixture::KitFixture()
{
    platform::CredentialStore::setDefaultStore(keychain);
    create();
    // lib does not own the library; the model's shared pointer keeps it alive.
    lib = installKitLibrary(model).get();
}

KitFixture::~KitFixture()
{
    closeWindow();
    platform::CredentialStore::setDefaultStore(nullptr);
}

QString KitFixture::problem() const
{
    if (!dir.isValid())
        return QStringLiteral("no storage folder: ") + dir.errorString();
    return catalogueError;
}

void KitFixture::resetUser()
{
    model->user = QSharedPointer<User>::create();
    model->language = QStringLiteral("esp");
}

QWidget *KitFixture::openWindow()
{
    root = new QWidget;
    root->resize(540, 960);
    return root;
}

platform::Stage *KitFixture::openStage()
{
    stage = new platform::Stage(root);
    return stage;
}

void KitFixture::closeWindow()
{
    // Nulling both pointers makes a repeated call harmless, which matters because the destructor
    // calls this even after a test has closed the window.
    delete stage;
    stage = nullptr;
    delete root;
    root = nullptr;
}

void KitFixture::flush()
{
    stage->flush();
    QCoreApplication::processEvents();
}

} // namespace testsupport
