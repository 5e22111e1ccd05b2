#pragma once

#include "ui/components/KitWidget.h"

#include <QAbstractButton>
#include <QPointer>
#include <QStringList>

class PictureElement;
class TextLabel;

// The picture look of a two-state button (check box, radio button): a picture for the mark and the
// button's text beside it. The skin lies over its host and draws in its place; the host keeps its
// behaviour (presses, checking, its radio group). The skin names its state after the host's:
// "up", "over", "down" or "disabled", with "AndSelected" added while the host is checked.
class ButtonSkin : public KitWidget
{
    Q_OBJECT
    Q_PROPERTY(QString currentState READ currentState NOTIFY currentStateChanged)
public:
    static const QStringList &stateNames();

    QAbstractButton *hostComponent() const { return m_hostComponent; }
    QString currentState() const { return m_currentState; }
    // Whether the current state belongs to the named state group.
    bool inStateGroup(const QString &group) const;
    virtual QStringList stateGroup(const QString &group) const;

    QWidget *hgContSkin() const { return m_hgContSkin; }
    PictureElement *iconDisplay() const { return m_iconDisplay; }
    TextLabel *labelDisplay() const { return m_labelDisplay; }

    QString unselectedPicture() const { return m_unselectedPicture; }
    QString selectedPicture() const { return m_selectedPicture; }
    // The label's colour; the picture is tinted alike. White by default.
    void setLabelColor(const QColor &color);

    // Picture, gap and label side by side.
    QSize sizeHint() const override;

signals:
    void currentStateChanged(const QString &state);

protected:
    // The skin becomes a child of the host and follows its size.
    ButtonSkin(QAbstractButton *host, const QString &unselectedPicture, const QString &selectedPicture);

    void addedToStage() override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void setCurrentState(const QString &state);
    void followHost();
    void applyLayout();
    void layoutRow();

    QPointer<QAbstractButton> m_hostComponent;
    QWidget *m_hgContSkin;
    PictureElement *m_iconDisplay;
    TextLabel *m_labelDisplay;
    QString m_unselectedPicture;
    QString m_selectedPicture;
    QString m_currentState = QStringLiteral("disabledAndSelected");
    int m_gap = 0;
};
