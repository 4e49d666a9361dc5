#include "forms/Unit1.h"

#include "forms/ErrorBox.h"
#include "forms/FileDialogs.h"
#include "forms/FileListBox.h"
#include "forms/NameField.h"
#include "forms/ProgramMessageBox.h"
#include "forms/SystemClipboard.h"
#include "text/MemoPane.h"
#include "text/PaneFile.h"
#include "viewer/ExcerptCommands.h"
#include "viewer/FileCommands.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QMenu>
#include <QPushButton>
#include <QSplitter>
#include <QToolTip>
#include <QVBoxLayout>

namespace {

template <typename Service, typename Own>
Service &chosen(Service *given, std::unique_ptr<Service> &own)
{
    if (!given)
        own = std::make_unique<Own>();
    return given ? *given : *own;
}

QFrame *sunkenPanel(QWidget *parent)
{
    auto *panel = new QFrame(parent);
    panel->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    panel->setLineWidth(2);
    return panel;
}

} // namespace

TForm1::TForm1(const QString &executablePath, Form1Surroundings surroundings)
    : executablePath_(executablePath)
{
    setWindowTitle(QStringLiteral("Zartex wer. 1.1.2003  Kelvor"));
    buildControls();
    buildPopupMenu();

    SaveDialog1 = std::make_unique<TSaveDialog>(this);
    OpenDialog1 = std::make_unique<TOpenDialog>(this);
    catalogue_.setWaitCursor(&hourglass_);
    memo1File_ = std::make_unique<PaneFile>(*Memo1);
    const MainControls controls{*Memo1, *memo1File_, Memo2, Memo3, catalogue_, *Edit1};
    fileCommands_ = std::make_unique<FileCommands>(
        controls, surroundings.terminate ? *surroundings.terminate : ownTerminate_);
    excerptCommands_ = std::make_unique<ExcerptCommands>(
        controls, surroundings.saveDialog ? *surroundings.saveDialog : *SaveDialog1,
        surroundings.openDialog ? *surroundings.openDialog : *OpenDialog1,
        chosen<MessageBox, ProgramMessageBox>(surroundings.messages, ownMessages_),
        chosen<Clipboard, SystemClipboard>(surroundings.clipboard, ownClipboard_));

    bindEvents();
    FormCreate();
}

TForm1::~TForm1() = default;

void TForm1::buildControls()
{
    resize(688, 453);

    Panel1 = sunkenPanel(this);
    FileListBox1 = new FileListBox(catalogue_, Panel1);
    QFont listFont(QStringLiteral("Sans Serif"), 10);
    listFont.setBold(true);
    FileListBox1->setFont(listFont);

    Panel3 = sunkenPanel(Panel1);
    Panel3->setFixedHeight(51);
    btnPomoc = new QPushButton(QStringLiteral("&Pomoc"), Panel3);
    btnPomoc->setGeometry(8, 16, 75, 25);
    Button1 = new QPushButton(QStringLiteral("&Koniec"), Panel3);
    Button1->setGeometry(96, 16, 75, 25);
    for (QPushButton *button : {Button1, btnPomoc})
        button->setAutoDefault(true); // Enter presses the button that has the focus
    Edit1 = new NameField(Panel3);

    auto *leftColumn = new QVBoxLayout(Panel1);
    leftColumn->setContentsMargins(2, 2, 2, 2);
    leftColumn->setSpacing(0);
    leftColumn->addWidget(FileListBox1, 1);
    leftColumn->addWidget(Panel3);

    Memo1 = new MemoPane;
    Memo1->setFont(QFont(QStringLiteral("Sans Serif"), 10));
    // a right click in the viewer opens the window's menu, not the pane's own
    Memo1->setContextMenuPolicy(Qt::NoContextMenu);

    Splitter1 = new QSplitter(Qt::Horizontal, this);
    Splitter1->setHandleWidth(4);
    Splitter1->setChildrenCollapsible(true);
    Splitter1->addWidget(Panel1);
    Splitter1->addWidget(Memo1);
    Splitter1->setStretchFactor(0, 0);
    Splitter1->setStretchFactor(1, 1);
    Splitter1->setSizes({185, 499});

    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(Splitter1);

    setTabOrder(Button1, btnPomoc);
    setTabOrder(btnPomoc, FileListBox1);
    setTabOrder(FileListBox1, Memo1);
    Button1->setFocus();
}

QAction *TForm1::menuItem(const QString &caption, const QKeySequence &shortcut, void (TForm1::*handler)())
{
    QAction *item = PopupMenu1->addAction(caption);
    item->setShortcut(shortcut);
    item->setShortcutVisibleInContextMenu(true);
    connect(item, &QAction::triggered, this, handler);
    return item;
}

void TForm1::buildPopupMenu()
{
    PopupMenu1 = new QMenu(this);
    Dodaj1 = menuItem(QStringLiteral("&Dodaj zaznaczony tekst do pliku"), QKeySequence(Qt::CTRL | Qt::Key_D), &TForm1::Dodaj1Click);
    Zapisz1 = menuItem(QStringLiteral("&Zapisz zaznaczony tekst do pliku"), QKeySequence(Qt::CTRL | Qt::Key_Z), &TForm1::Zapisz1Click);
    ZapisZmian1 = menuItem(QStringLiteral("Z&apis zmian w pliku"), {}, &TForm1::ZapisZmian1Click);
    PopupMenu1->addSeparator();
    Koniec1 = menuItem(QStringLiteral("&Koniec"), QKeySequence(Qt::CTRL | Qt::Key_K), &TForm1::Button1Click);
}

void TForm1::bindEvents()
{
    connect(&catalogue_, &FolderCatalogue::click, this, &TForm1::FileListBox1Click);
    connect(&catalogue_, &FolderCatalogue::change, this, &TForm1::FileListBox1Change);
    connect(Button1, &QPushButton::clicked, this, &TForm1::Button1Click);
    qApp->installEventFilter(this);
}

void TForm1::FormCreate()
{
    runGuarded([this] {
        fileCommands_->FormCreate(executablePath_);
        QPalette hints = QToolTip::palette();
        hints.setColor(QPalette::ToolTipBase, QColor(0, 255, 0));
        QToolTip::setPalette(hints);
    });
}

void TForm1::FileListBox1Click() { runGuarded([this] { fileCommands_->FileListBox1Click(); }); }
void TForm1::FileListBox1Change() { runGuarded([this] { fileCommands_->FileListBox1Change(); }); }
void TForm1::ZapisZmian1Click() { runGuarded([this] { fileCommands_->ZapisZmian1Click(); }); }
void TForm1::Button1Click() { runGuarded([this] { fileCommands_->Button1Click(); }); }
void TForm1::Zapisz1Click() { runGuarded([this] { excerptCommands_->Zapisz1Click(); }); }
void TForm1::Dodaj1Click() { runGuarded([this] { excerptCommands_->Dodaj1Click(); }); }

// The menu's shortcuts come before the focused control sees the key, so
// Ctrl+Z in the viewer stores the excerpt and never undoes.
bool TForm1::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() != QEvent::KeyPress || !watched->isWidgetType()
        || static_cast<QWidget *>(watched)->window() != this)
        return false;
    const auto *key = static_cast<QKeyEvent *>(event);
    const Qt::KeyboardModifiers held = key->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier);
    const QKeySequence pressed(QKeyCombination(held, Qt::Key(key->key())));
    // the desktop turns the menu key into a context menu event, but not Shift+F10
    if (pressed == QKeySequence(Qt::SHIFT | Qt::Key_F10)) {
        PopupMenu1->popup(mapToGlobal(QPoint(0, 0)));
        return true;
    }
    for (QAction *item : PopupMenu1->actions()) {
        if (!item->shortcut().isEmpty() && item->shortcut() == pressed) {
            item->trigger();
            return true;
        }
    }
    return false;
}

void TForm1::contextMenuEvent(QContextMenuEvent *event)
{
    const QPoint at = event->reason() == QContextMenuEvent::Mouse ? event->globalPos() : mapToGlobal(QPoint(0, 0));
    PopupMenu1->popup(at);
}
