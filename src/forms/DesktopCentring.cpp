#include "forms/DesktopCentring.h"

#include <QGuiApplication>
#include <QScreen>
#include <QTimer>
#include <QWidget>

#include <algorithm>

namespace {

// Once the window manager knows its frame, a window no longer settles where
// it should: long enough to wait for the frame on a loaded machine.
constexpr int frameWaitMs = 5000;

void moveToCentre(QWidget *window)
{
    const QRect desktop = window->screen()->virtualGeometry();
    window->move(desktopCentred(desktop, window->frameGeometry().size()));
}

// Centres the window again as soon as it has its frame.
class FrameWatch final : public QObject
{
public:
    explicit FrameWatch(QWidget *window) : QObject(window), window_(window)
    {
        window->installEventFilter(this);
        QTimer::singleShot(frameWaitMs, this, &QObject::deleteLater);
    }

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        const bool placedOrSized = event->type() == QEvent::Move || event->type() == QEvent::Resize
                                   || event->type() == QEvent::Show;
        if (placedOrSized && window_->frameGeometry().size() != window_->size()) {
            window_->removeEventFilter(this);
            moveToCentre(window_);
            deleteLater();
        }
        return false;
    }

private:
    QWidget *window_;
};

} // namespace

QPoint desktopCentred(const QRect &desktop, const QSize &framed)
{
    const int left = std::max(0, (desktop.width() - framed.width()) / 2);
    const int top = std::max(0, (desktop.height() - framed.height()) / 2);
    return desktop.topLeft() + QPoint(left, top);
}

void centreOnDesktop(QWidget *window)
{
    // a Wayland compositor places windows itself and ignores a program's wish
    if (QGuiApplication::platformName().startsWith(QLatin1String("wayland")))
        return;
    moveToCentre(window);
    new FrameWatch(window);
}
