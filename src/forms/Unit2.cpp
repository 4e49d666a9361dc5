#include "forms/Unit2.h"

#include "forms/FormAccessible.h"
#include "forms/HelpText.h"
#include "forms/HintGate.h"
#include "forms/HintPauseStyle.h"
#include "forms/MemoPane.h"
#include "forms/MonitorPlacement.h"
#include "forms/StandInFont.h"
#include "text/model/TextModel.h"
#include "text/rules/CodePage.h"
#include "text/rules/TextRules.h"

#include <QApplication>
#include <QKeyEvent>
#include <QScreen>
#include <QVBoxLayout>

TForm2 *Form2 = nullptr;

TForm2::TForm2()
    : QWidget(nullptr, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
                           | Qt::WindowCloseButtonHint)
{
    // before anything asks what the window is
    FormAccessible::install();
    setWindowTitle(QStringLiteral("Pomoc"));
    // closing the main window ends the program even while help is open
    setAttribute(Qt::WA_QuitOnClose, false);
    buildControls();
    fillHelpText();
    setUpHint();
}

TForm2::~TForm2()
{
    if (Form2 == this)
        Form2 = nullptr;
}

void TForm2::buildControls()
{
    setFixedSize(561, 290);
    setFont(standInFont(13));

    Memo1 = new MemoPane(this);
    Memo1->setAccessibleName(QStringLiteral("Pomoc"));
    Memo1->installEventFilter(this);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(Memo1);
    setFocusProxy(Memo1);
}

// The help is loaded as a file is, so there is nothing to undo in it.
void TForm2::fillHelpText()
{
    QByteArray text;
    for (const QString &line : helpTextLines())
        text = withLineAppended(text, codepage::fromUnicode(line));
    TextModel &help = Memo1->model();
    help.load(text);
    // the caret after the last line, as the filling leaves it; the view starts at the top
    help.select({help.size(), help.size()});
    Memo1->scrollToShow(0);
}

void TForm2::setUpHint()
{
    setToolTip(QStringLiteral("<ESC> zamyka okno pomocy"));
    setToolTipDuration(2500);
    // the pause comes from the style of whichever widget is under the pointer
    setStyle(HintPauseStyle::halfSecond());
    const QList<QWidget *> widgets = findChildren<QWidget *>();
    for (QWidget *widget : widgets)
        widget->setStyle(HintPauseStyle::halfSecond());
    new HintGate(this);
}

void TForm2::Show()
{
    const bool reopening = !isVisible() && hiddenAt_;
    // the first time, the window system places it
    std::optional<QRect> place;
    if (isVisible() || reopening)
        place = QRect(onMonitorOfActiveWindow(reopening ? *hiddenAt_ : geometry().topLeft()), size());
    // Closing gave up the window system's window, and a new one is placed
    // anew unless it asks for its place; asked again after showing, for a
    // window manager that places it anyway.
    if (reopening)
        setGeometry(*place);
    // a window manager may minimise any window, even one that offers no minimise box
    setWindowState(windowState() & ~Qt::WindowMinimized);
    show();
    if (place && (reopening || *place != geometry()))
        setGeometry(*place);
    raise();
    activateWindow();
    Memo1->setFocus();
}

QPoint TForm2::onMonitorOfActiveWindow(QPoint clientCorner) const
{
    const QWidget *active = QApplication::activeWindow();
    const QPoint frameMargin = geometry().topLeft() - frameGeometry().topLeft();
    const QRect frame(clientCorner - frameMargin, frameGeometry().size());
    const QScreen *monitor = QGuiApplication::screenAt(frame.center());
    if (!active || active == this || !monitor || monitor == active->screen())
        return clientCorner;
    return placedOnMonitor(frame, monitor->geometry(), active->screen()->geometry()) + frameMargin;
}

void TForm2::FormKeyDown(const QKeyEvent &key)
{
    // this window, which the key reached: Form2 may name another, or none yet
    if (key.key() == Qt::Key_Escape)
        close();
}

// The pane is the window's only control that takes the focus, so the window
// sees every key here before the pane does; the key then goes on to the pane.
bool TForm2::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == Memo1 && event->type() == QEvent::KeyPress)
        FormKeyDown(*static_cast<QKeyEvent *>(event));
    return false;
}

void TForm2::hideEvent(QHideEvent *event)
{
    hiddenAt_ = geometry().topLeft();
    QWidget::hideEvent(event);
}
