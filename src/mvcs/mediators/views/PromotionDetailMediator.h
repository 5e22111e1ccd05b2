#pragma once

#include "mvcs/mediators/views/base/SornaliaMediator.h"
#include "mvcs/vos/Promotion.h"
#include "utilities/dialogs/NativeDialogs.h"

#include <QDateTime>
#include <QPointer>
#include <QVariant>

#include <optional>

class MediaLoader;
class PromotionDetail;
class PromotionIconMenu;

namespace platform {
class Event;
class KeyboardEvent;
} // namespace platform

// The detail screen of one promotion: fills the view, opens the promotion's link, records the
// promotion as viewed, builds the action bar, sets the header to the store's name and leads back
// either through the home view or, for a promotion that came by push or link, to the last section.
class PromotionDetailMediator : public SornaliaMediator
{
    Q_OBJECT
public:
    void initialize() override;
    void destroy() override;

    // The validity text: labels.promotionValid with both dates as "05 de ENE. de 2015".
    static QString validityText(const QDateTime &start, const QDateTime &end, const QString &language);
    // The promotion a view's data stands for: a Promotion, a shared one, or a record of its fields.
    static std::optional<Promotion> promotionFrom(const QVariant &data);

    const Promotion &shownPromotion() const { return m_promotion; }
    PromotionIconMenu *promotionMenu() const;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    PromotionDetail *detail() const;
    void loadDetail();
    void reloadDetail();
    void showLogo();
    void loadPicture();
    void layoutView();
    void changeHeader();
    void onBack(platform::Event &event);
    void onBackKey(platform::KeyboardEvent &event);
    void openTitleLink();
    void openPictureLink();
    void trackPromotion(const QString &action);

    Promotion m_promotion;
    QPointer<PromotionIconMenu> m_menu;
    QPointer<MediaLoader> m_loader;
    // The picture's progress: its load's outcome or the screen's leaving ends it.
    NativeDialogs::Progress m_progress;
    bool m_titlePressed = false;
    // The promotion shown came by push or link: leaving the screen, by any road, ends that.
    bool m_showsPushed = false;
};
