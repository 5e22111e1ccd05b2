#pragma once

#include <QWidget>

#include <memory>

class QSvgRenderer;

// The launch picture over the application's background colour until the first view shows. The
// picture fills the widget with its proportions kept; what overflows is cut off.
class SplashScreen : public QWidget
{
    Q_OBJECT
public:
    explicit SplashScreen(QWidget *parent = nullptr);
    ~SplashScreen() override;

    // Where the picture is drawn for a widget of this size: centred, covering it whole.
    static QRectF zoomRect(const QSizeF &picture, const QSizeF &area);

    // Drawn on screen at least once.
    bool wasPainted() const { return m_painted; }

signals:
    void painted();

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    std::unique_ptr<QSvgRenderer> m_picture;
    bool m_painted = false;
};
