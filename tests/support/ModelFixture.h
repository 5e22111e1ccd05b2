#pragma once

#include "models/SingletonSornalia.h"
#include "platform/credentials/MemoryCredentialStore.h"
#include "platform/dialogs/FakeDialogLayer.h"

#include <QStringList>
#include <QTemporaryDir>

#include <memory>

class SharedObjectManager;

namespace testsupport {

// A model built afresh over an empty storage folder, with the keychain in memory, recorded dialogs,
// the text catalogue loaded and the settings at their defaults. Going, it leaves no tween, overridden
// runtime setting or service address behind (the catalogue stays loaded).
class ModelFixture
{
public:
    ModelFixture();
    ~ModelFixture();

    // Builds (or builds again) the model; seam's credentials and dialogs are filled in when empty.
    SingletonSornalia *create(SingletonSornalia::TestSeam seam = {});

    // The store as a later run would read it from disk.
    std::unique_ptr<SharedObjectManager> reopenStore() const;

    // Titles and messages of the alerts shown so far, each as "title|message".
    QStringList alerts() const;
    // The text of the catalogue in Spanish.
    static QString text(const QString &group, const QString &key);

    QTemporaryDir dir;
    // Why the text catalogue did not load; empty when it did.
    QString catalogueError;
    std::shared_ptr<platform::MemoryCredentialStore> keychain;
    platform::FakeDialogLayer dialogs;
    SingletonSornalia *model = nullptr;
};

} // namespace testsupport
