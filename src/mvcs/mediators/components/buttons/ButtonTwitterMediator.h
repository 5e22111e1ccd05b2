#pragma once

#include "mvcs/mediators/components/buttons/ButtonBaseIconMediator.h"

#include "platform/mvcs/EventDispatcher.h"

#include <QList>

// Posts the selected promotion to the microblog, with the share picture when the application has
// it. The picture is fetched once into the storage folder and decoded into the model, where every
// later microblog button finds it.
class ButtonTwitterMediator : public ButtonBaseIconMediator
{
    Q_OBJECT
public:
    void initialize() override;
    void destroy() override;

protected:
    void onPress() override;

private:
    void loadSharePicture();
    void decode(const QString &file);
    void download(const QString &address, const QString &file);
    void published(const QString &type);
    void stopListening();

    QList<platform::ListenerId> m_listening;
};
