#pragma once

#include "mvcs/mediators/components/buttons/ButtonBaseIconMediator.h"

// Bookmarks the selected promotion as a favourite or takes the mark off, on the service first; the
// local favourites follow the service's answer.
class ButtonBookmarkMediator : public ButtonBaseIconMediator
{
    Q_OBJECT
public:
    void initialize() override;

    bool favorite() const { return m_favorite; }

protected:
    void onPress() override;

private:
    void tint(QRgb color);

    bool m_favorite = false;
};
