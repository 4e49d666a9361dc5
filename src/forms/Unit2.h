#pragma once

#include <QPoint>
#include <QWidget>

#include <optional>

class MemoPane;
class QKeyEvent;

// The help window: a pane with the help text, shown by the help command and
// hidden again by Esc or its close box. A window of its own, so it never stays
// above the main window.
class TForm2 final : public QWidget
{
    Q_OBJECT

public:
    TForm2();
    ~TForm2() override;

    // The help command: shows the window where it was last hidden (the first
    // time where the window system puts it), or only raises it when it is up,
    // and brings it back when it was minimised. A window that has its place
    // on another monitor than the active window's moves onto that one.
    void Show();

    void FormKeyDown(const QKeyEvent &key);

    MemoPane *Memo1;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void hideEvent(QHideEvent *event) override;

private:
    void buildControls();
    void fillHelpText();
    void setUpHint();
    // Where the client area goes, from this corner, to be on the active
    // window's monitor.
    QPoint onMonitorOfActiveWindow(QPoint clientCorner) const;

    // where the client area was when the window was last hidden
    std::optional<QPoint> hiddenAt_;
};

// The program's help window, set by start-up.
extern TForm2 *Form2;
