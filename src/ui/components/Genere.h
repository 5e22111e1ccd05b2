#pragma once

#include "ui/components/KitWidget.h"

#include <QButtonGroup>
#include <QPointer>

class PictureElement;
class QRadioButton;
class SolidBackground;
class TextLabel;

// The choice of sex: an icon, a title and two radio buttons in one radio group, "m" and "f". Only a
// choice by the user writes user.genere; setGenere shows a value and leaves the model alone.
class Genere : public KitWidget
{
    Q_OBJECT
public:
    explicit Genere(QWidget *parent = nullptr);

    // "m" in any case selects the male button; any other text the female one.
    void setGenere(const QString &value);

    SolidBackground *sbGenere() const { return m_sbGenere; }
    QWidget *contentGenere() const { return m_contentGenere; }
    PictureElement *icon() const { return m_icon; }
    TextLabel *txtSex() const { return m_txtSex; }
    QRadioButton *rbMale() const { return m_rbMale; }
    QRadioButton *rbFemale() const { return m_rbFemale; }
    QButtonGroup *radioGroup() const { return m_group; }

signals:
    // The user picked a button; its value has been written to the model.
    void genereChanged(const QString &value);

protected:
    void addedToStage() override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void applyLayout();
    void makeGroup();
    void layoutRow();

    SolidBackground *m_sbGenere;
    QWidget *m_contentGenere;
    PictureElement *m_icon;
    TextLabel *m_txtSex;
    QRadioButton *m_rbMale;
    QRadioButton *m_rbFemale;
    QPointer<QButtonGroup> m_group;
};
