#pragma once

#include "ui/components/KitWidget.h"

class PictureElement;
class SolidBackground;
class TextLabel;
class TooltipAlert;

// One entry of the side menu: icon and label, a highlight for the current section and, where the
// entry keeps it, the badge with the number of new promotions. A press on it is announced by
// pressed().
class SettingsItem : public KitWidget
{
    Q_OBJECT
public:
    explicit SettingsItem(QWidget *parent = nullptr);

    QString label() const;
    void setLabel(const QString &label);
    QString icon() const;
    void setIcon(const QString &source);
    bool showBackground() const { return m_showBackground; }
    void setShowBackground(bool show);

    // Set where the entry is declared: whether it keeps its badge.
    bool showTooltip = false;

    QWidget *gSettings = nullptr;
    SolidBackground *sbgButton = nullptr;
    QWidget *contentItem = nullptr;
    PictureElement *biIcon = nullptr;
    TextLabel *txtLabel = nullptr;
    QWidget *hgTooltip = nullptr;
    TooltipAlert *tooltip = nullptr;

signals:
    void pressed();

protected:
    void creationComplete() override;
    void mousePressEvent(QMouseEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void layoutChildren();

    bool m_showBackground = false;
};
