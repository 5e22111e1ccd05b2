#pragma once

#include "mvcs/mediators/views/base/SornaliaMediator.h"

#include <QPointer>

class Settings;
class SettingsItem;

// The side menu's behaviour: it slides in, highlights the current section, turns the choice of an
// entry into a section change, and slides out and takes itself off its container.
class SettingsMediator : public SornaliaMediator
{
    Q_OBJECT
public:
    static constexpr double SLIDE_SECONDS = 0.6;

    void initialize() override;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    Settings *settings() const;
    void choose(SettingsItem *item);
    void close();

    QString m_selected;
    int m_width = 0;
    bool m_dimmerListening = false;
};
