#pragma once

#include "ui/components/KitWidget.h"

class PictureElement;
class TextLabel;

// The red badge with a number, as on the menu entry of the user's own alerts.
class TooltipAlert : public KitWidget
{
    Q_OBJECT
public:
    explicit TooltipAlert(QWidget *parent = nullptr);

    int totalAlerts() const { return m_totalAlerts; }
    void setTotalAlerts(int total);

    QSize sizeHint() const override;

    PictureElement *background = nullptr;
    TextLabel *numberAlert = nullptr;

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    int m_totalAlerts = 0;
};
