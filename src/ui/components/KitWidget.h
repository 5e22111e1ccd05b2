#pragma once

#include <QWidget>

class QAbstractScrollArea;
class QScrollArea;

// Base of the kit's components. Two moments matter to them:
// - creation completion: the first Polish the widget receives. Qt polishes a widget once, after its
//   constructors have run: on the turn of the event loop after it is made with a parent, or
//   earlier when it is shown, grabbed or ensurePolished() is called. Values set in code right after
//   construction are therefore in place when it comes.
// - being added to the stage: the StageEvent sent when the widget joins the application window's
//   display tree, each time it does (showing and hiding are not joining).
class KitWidget : public QWidget
{
    Q_OBJECT
public:
    explicit KitWidget(QWidget *parent = nullptr);

    bool isCreationComplete() const { return m_creationComplete; }

    // A scroller as a phone has it: no scroll bars, the content dragged with a finger and thrown on.
    static void phoneScrolling(QAbstractScrollArea *area);
    // A frameless scroll area that resizes its content with it, scrolls as above and lets what is
    // behind its viewport show through.
    static QScrollArea *phoneScrollArea(QWidget *parent, const QString &name);

protected:
    virtual void creationComplete() {}
    virtual void addedToStage() {}

    bool event(QEvent *event) override;
    void customEvent(QEvent *event) override;

private:
    bool m_creationComplete = false;
};
