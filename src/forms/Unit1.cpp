/*
 * Builds the main window, lays out its parts and turns clicks, menu items and shortcuts into calls
 * on the command objects. The constructor's order matters: the controls come first, then the menu,
 * the PaneFile and the commands that work on the viewer's model, then the find bar, the signals
 * and FormCreate. Button and menu commands go through commands_->run, the find keys to
 * FindCommands and EveryBaseFind. The file list, the search and openResult share one catalogue,
 * whose change signal renames the viewer. Showing or hiding the bar or the results must be
 * followed by arrangeControls, which gives them their room.
 */
#include "forms/Unit1.h"

#include "forms/AccessLetters.h"
#include "forms/ButtonBarKeys.h"
#include "forms/ErrorBox.h"
#include "forms/FileListBox.h"
#include "forms/FindBar.h"
#include "forms/FindField.h"
#include "forms/FindResultsList.h"
#include "forms/FormAccessible.h"
#include "forms/MemoPane.h"
#include "forms/NameField.h"
#include "forms/PanelSplitter.h"
#include "forms/RunGuarded.h"
#include "forms/SplitterRule.h"
#include "forms/StandInFont.h"
#include "forms/Unit2.h"
#include "text/model/PaneFile.h"
#include "text/rules/FileName.h"
#include "viewer/EveryBaseFind.h"
#include "viewer/FindCommands.h"
#include "viewer/MainCommands.h"
#include "viewer/TerminateRequest.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QContextMenuEvent>
#include <QMenu>
#include <QPushButton>
#include <QToolTip>
#include <QVBoxLayout>

namespace {

QFrame *sunkenPanel(QWidget *parent)
{
    auto *panel = new QFrame(parent);
    panel->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    panel->setLineWidth(2);
    return panel;
}

QPushButton *barButton(const QString &caption, QRect place, QWidget *bar)
{
    auto *button = new QPushButton(caption, bar);
    button->setGeometry(place);
    // Enter presses the button that has the focus, and no other
    button->setAutoDefault(true);
    return button;
}

} // namespace

TForm1::TForm1(const QString &executablePath, Form1Services services)
    : executablePath_(executablePath), services_(services)
{
    // before anything asks what the window is
    FormAccessible::install();
    createControls();
    createPopupMenu();

    catalogue_.setWaitCursor(&hourglass_);
    // Must exist before nameTheViewer, which asks it for the file shown.
    memo1File_ = std::make_unique<PaneFile>(Memo1->model());
    nameTheViewer();
    const MainControls controls{Memo1->model(), *Memo1, *memo1File_, Memo2, Memo3, catalogue_, *Edit1};
    commands_ = std::make_unique<MainCommands>(controls, *Memo1, services,
                                               [this](const std::function<void()> &command) { runGuarded(command, this); });

    createFindBar();
    bindEvents();
    // Last, so that a change of the catalogue while it runs already reaches nameTheViewer.
    FormCreate();
}

// Defined here because the header only forward-declares the types its unique_ptr members delete.
TForm1::~TForm1() = default;

void TForm1::createControls()
{
    setWindowTitle(QStringLiteral("Zartex wer. 1.1.2003  Kelvor"));
    setFont(standInFont(11, true));
    // The window is still hidden, so Qt holds the resize event back until it is shown. Sent now,
    // it would reach arrangeControls before FindBar1 and FindResults1 are created.
    resize(688, 453);

    createLeftPanel();
    Splitter1 = new PanelSplitter(this);
    Memo1 = new MemoPane(this);
    Memo1->setPaneFont(standInFont(13));
    // a right click in the viewer opens the window's menu, not the pane's own
    Memo1->setContextMenuPolicy(Qt::NoContextMenu);
    Memo1->reportFailuresTo([this](const std::exception &error) { showErrorBoxFor(error, this); });

    // Koniec, Pomoc, the file list, the viewer; createFindBar carries the chain on from the viewer
    // and back to Koniec.
    setTabOrder(Button1, btnPomoc);
    setTabOrder(btnPomoc, FileListBox1);
    setTabOrder(FileListBox1, Memo1);
    focusStartControl();
}

void TForm1::focusStartControl()
{
    Button1->setFocus();
}

void TForm1::createLeftPanel()
{
    Panel1 = sunkenPanel(this);
    FileListBox1 = new FileListBox(catalogue_, Panel1);
    FileListBox1->setFont(standInFont(13, true));
    FileListBox1->setRowHeight(16);
    FileListBox1->setAccessibleName(QStringLiteral("Bazy"));

    Panel3 = sunkenPanel(Panel1);
    Panel3->setFixedHeight(51);
    btnPomoc = barButton(QStringLiteral("&Pomoc"), {8, 16, 75, 25}, Panel3);
    Button1 = barButton(QStringLiteral("&Koniec"), {96, 16, 75, 25}, Panel3);
    new ButtonBarKeys({Button1, btnPomoc}, this);
    Edit1 = new NameField(Panel3);
    Edit1->setGeometry(8, 8, 121, 21);

    auto *column = new QVBoxLayout(Panel1);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    // The stretch of 1 gives the list the height that the button bar, fixed at 51 pixels, leaves.
    column->addWidget(FileListBox1, 1);
    column->addWidget(Panel3);
}

// Puts one action both in the context menu and on the window, so the menu item and its key run the
// same handler. An empty shortcut leaves the item to the menu alone.
QAction *TForm1::menuItem(const QString &caption, const QKeySequence &shortcut, void (TForm1::*handler)())
{
    QAction *item = PopupMenu1->addAction(caption);
    // the caption as written; the shown text gets its access letter at each opening
    item->setData(caption);
    item->setShortcut(shortcut);
    // Some platforms' styles leave shortcuts out of context menus; this asks for them to be shown.
    item->setShortcutVisibleInContextMenu(true);
    connect(item, &QAction::triggered, this, handler);
    // the window's own shortcut: it runs whichever control has the focus
    addAction(item);
    return item;
}

void TForm1::createPopupMenu()
{
    PopupMenu1 = new QMenu(this);
    Dodaj1 = menuItem(QStringLiteral("Dodaj zaznaczony tekst do pliku"), QKeySequence(Qt::CTRL | Qt::Key_D), &TForm1::Dodaj1Click);
    Zapisz1 = menuItem(QStringLiteral("Zapisz zaznaczony tekst do pliku"), QKeySequence(Qt::CTRL | Qt::Key_Z), &TForm1::Zapisz1Click);
    ZapisZmian1 = menuItem(QStringLiteral("Zapis zmian w pliku"), {}, &TForm1::ZapisZmian1Click);
    N1 = PopupMenu1->addSeparator();
    Fonty1 = menuItem(QStringLiteral("Fonty prawego pola"), {}, &TForm1::Fonty1Click);
    Pomoc1 = menuItem(QStringLiteral("Pomoc"), QKeySequence(Qt::CTRL | Qt::Key_P), &TForm1::Pomoc1Click);
    N2 = PopupMenu1->addSeparator();
    Koniec1 = menuItem(QStringLiteral("Koniec"), QKeySequence(Qt::CTRL | Qt::Key_K), &TForm1::Button1Click);
    giveAccessLetters();
    connect(PopupMenu1, &QMenu::aboutToShow, this, &TForm1::giveAccessLetters);

    // Opens the menu at the window's top left corner, where contextMenuEvent puts one that was not
    // asked for with the mouse.
    auto *openMenu = new QAction(this);
    openMenu->setShortcut(QKeySequence(Qt::SHIFT | Qt::Key_F10));
    connect(openMenu, &QAction::triggered, this, [this] { PopupMenu1->popup(mapToGlobal(QPoint(0, 0))); });
    addAction(openMenu);
}

// A shortcut with no menu item. The window owns the action, so a caller that needs no handle on it
// may drop the result.
QAction *TForm1::windowKey(const QKeySequence &key, void (TForm1::*handler)())
{
    auto *action = new QAction(this);
    action->setShortcut(key);
    connect(action, &QAction::triggered, this, handler);
    addAction(action);
    return action;
}

// Closed, the bar takes no room, no focus and no key of the window's own.
void TForm1::createFindBar()
{
    FindBar1 = new FindBar(this);
    FindBar1->hide();
    FindResults1 = new FindResultsList(this);
    FindResults1->hide();
    findCommands_ = std::make_unique<FindCommands>(Memo1->model(), *FindBar1);
    everyBase_ = std::make_unique<EveryBaseFind>(catalogue_, Memo1->model(), *memo1File_);
    // The list shows the search's own results, so a row picked in it is a row openResult can look
    // up there.
    FindResults1->setModel(&everyBase_->results());
    Find1 = windowKey(QKeySequence(Qt::CTRL | Qt::Key_F), &TForm1::openFindBar);
    windowKey(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_F), &TForm1::openEveryBaseFind);
    windowKey(Qt::Key_F4, &TForm1::openNextBase);
    windowKey(QKeySequence(Qt::SHIFT | Qt::Key_F4), &TForm1::openPreviousBase);
    FindNext1 = new QAction(this);
    FindNext1->setShortcut(Qt::Key_F3);
    addAction(FindNext1);
    FindPrevious1 = new QAction(this);
    FindPrevious1->setShortcut(QKeySequence(Qt::SHIFT | Qt::Key_F3));
    addAction(FindPrevious1);

    // Chains the bar's controls one after another behind the viewer, then the results, then back
    // to Koniec. Tab passes over the hidden ones, so the chain also holds while the bar is closed.
    QWidget *before = Memo1;
    for (QWidget *control : FindBar1->tabOrder()) {
        setTabOrder(before, control);
        before = control;
    }
    setTabOrder(before, FindResults1);
    setTabOrder(FindResults1, Button1);

    FindCommands *find = findCommands_.get();
    connect(FindNext1, &QAction::triggered, find, &FindCommands::findNext);
    connect(FindPrevious1, &QAction::triggered, find, &FindCommands::findPrevious);
    connect(FindBar1, &FindBar::nextAsked, find, &FindCommands::findNext);
    connect(FindBar1, &FindBar::previousAsked, find, &FindCommands::findPrevious);
    connect(FindBar1, &FindBar::queryEdited, find, &FindCommands::queryEdited);
    connect(FindBar1, &FindBar::closeAsked, this, &TForm1::closeFindBar);
    connect(FindResults1, &FindResultsList::closeAsked, this, &TForm1::closeFindBar);
    connect(FindResults1, &FindResultsList::openAsked, this, &TForm1::openResult);
    connect(FindBar1->everyBase, &QCheckBox::toggled, this, &TForm1::showEveryBase);
    // Qt calls slots in the order they were connected, so FindCommands has handled the edit before
    // searchEveryBase asks it for the query.
    connect(FindBar1, &FindBar::queryEdited, this, [this] {
        if (FindBar1->everyBase->isChecked())
            searchEveryBase();
    });
    // The viewer is handed a pointer to the marks findCommands_ keeps, or null once the find is
    // closed.
    connect(find, &FindCommands::marksChanged, this, [this] { Memo1->setMarks(findCommands_->isOpen() ? &findCommands_->marks() : nullptr); });
}

// A screen reader moves silently to a field whose caret it hears of before
// its focus, and says its name only when told of the focus first: so the bar
// is shown before the field takes the focus (a hidden one takes it only when
// shown), and the field's text is selected after, not by the line edit as it
// takes a focus given by a shortcut.
void TForm1::openFindBar()
{
    // Asks whether the bar itself was hidden. Ctrl+F with the bar already up only focuses the
    // field and selects its text again, without a second opened().
    const bool opening = FindBar1->isHidden();
    if (opening) {
        FindBar1->show();
        arrangeControls();
    }
    FindBar1->field->setFocus(Qt::OtherFocusReason);
    FindBar1->field->selectAll();
    if (opening)
        findCommands_->opened();
}

void TForm1::closeFindBar()
{
    // Moved before the hiding: Qt would otherwise pass the focus of a hidden control to the next
    // one in the tab order.
    Memo1->setFocus(Qt::OtherFocusReason);
    everyBase_->cancel();
    FindResults1->hide();
    FindBar1->hide();
    arrangeControls();
    findCommands_->closed();
}

void TForm1::openEveryBaseFind()
{
    openFindBar();
    // Checking the box emits toggled, and showEveryBase then shows the list and searches. A box
    // already on emits nothing, so the search is started here.
    if (FindBar1->everyBase->isChecked())
        searchEveryBase();
    else
        FindBar1->everyBase->setChecked(true);
}

void TForm1::showEveryBase(bool shown)
{
    // Before arrangeControls, which gives the list room only if it finds it visible.
    FindResults1->setVisible(shown);
    arrangeControls();
    if (shown)
        searchEveryBase();
    else
        everyBase_->cancel();
}

void TForm1::searchEveryBase()
{
    everyBase_->search(findCommands_->query());
}

void TForm1::openResult(int row)
{
    const std::optional<FindResults::Result> result = everyBase_->results().resultAt(row);
    if (!result)
        return;
    // The result is looked up by name, since the entries may have changed since the search; a base
    // no longer listed opens nothing.
    const int entry = int(catalogue_.entries().indexOf(result->name));
    if (entry < 0)
        return;
    // Makes this row the current one, from which F4 and Shift+F4 go on.
    FindResults1->setCurrentIndex(FindResults1->model()->index(row, 0));
    catalogue_.choose(entry);
    if (catalogue_.selectedIndex() == entry)
        findCommands_->findOnLine(result->line - 1, result->column);
}

void TForm1::openNextBase() { openBaseAfter(false); }
void TForm1::openPreviousBase() { openBaseAfter(true); }

void TForm1::openBaseAfter(bool back)
{
    if (!FindResults1->isVisible())
        return;
    // With no current row, row() is -1 and the search for the next base starts from that. When
    // there is no such base, nothing happens.
    if (const std::optional<int> row = everyBase_->results().firstOfNextBase(FindResults1->currentIndex().row(), back))
        openResult(*row);
}

void TForm1::giveAccessLetters()
{
    const QList<QAction *> items = PopupMenu1->actions();
    QStringList captions;
    // Taken from the stored caption, not the shown text, so letters from an earlier opening don't
    // pile up. Separators add an empty string to keep the two lists in step: N1 is item 3, so
    // Fonty1 finds its text at 4. withAccessLetters must therefore return one string for each
    // caption.
    for (const QAction *item : items)
        captions.append(item->data().toString());
    const QStringList lettered = withAccessLetters(captions);
    for (qsizetype i = 0; i < items.size(); ++i) {
        if (!items.at(i)->isSeparator())
            items.at(i)->setText(lettered.at(i));
    }
}

void TForm1::bindEvents()
{
    connect(Button1, &QPushButton::clicked, this, &TForm1::Button1Click);
    connect(btnPomoc, &QPushButton::clicked, this, &TForm1::Pomoc1Click);
    connect(&catalogue_, &FolderCatalogue::change, this, &TForm1::nameTheViewer);
    connect(Splitter1, &PanelSplitter::panelWidthChosen, this, &TForm1::setPanelWidth);
    // the menu takes the mouse from a drag, however it was opened
    connect(PopupMenu1, &QMenu::aboutToShow, Splitter1, &PanelSplitter::cancelDrag);
}

void TForm1::FormCreate()
{
    commands_->run([this] {
        commands_->files.FormCreate(executablePath_);
        // Green tooltips for the whole program, not just this window. If the file command above
        // throws, the palette stays as it was.
        QPalette hints = QToolTip::palette();
        hints.setColor(QPalette::ToolTipBase, QColor(0, 255, 0));
        QToolTip::setPalette(hints);
    });
}

void TForm1::ZapisZmian1Click() { commands_->run(&FileCommands::ZapisZmian1Click); }
// Serves both the Koniec button and the Koniec menu item, as Pomoc1Click serves both of Pomoc's.
void TForm1::Button1Click() { commands_->run(&FileCommands::Button1Click); }
void TForm1::Zapisz1Click() { commands_->run(&ExcerptCommands::Zapisz1Click); }
void TForm1::Dodaj1Click() { commands_->run(&ExcerptCommands::Dodaj1Click); }
// Form2 is read when the command runs, so start-up may create the help window after this one, but
// before help is asked for.
void TForm1::Pomoc1Click() { commands_->run([] { Form2->Show(); }); }
void TForm1::Fonty1Click() { commands_->run(&FontCommand::Fonty1Click); }

// A screen reader says which base the viewer shows as it enters the viewer.
void TForm1::nameTheViewer()
{
    const QString shown = memo1File_->shownFile();
    // The name after the last slash: in "/a/b.txt" that slash is at 2 and the name starts at 3.
    // Without a slash lastIndexOf gives -1, and the slice starts at 0 and keeps everything.
    const QString name = filename::shown(QStringView(shown).sliced(shown.lastIndexOf(QLatin1Char('/')) + 1));
    Memo1->setAccessibleName(shown.isEmpty() ? QStringLiteral("Podgląd") : QStringLiteral("Podgląd: %1").arg(name));
}

void TForm1::setPanelWidth(int width)
{
    // Kept, so that later resizes of the window use the chosen width too.
    panelWidth_ = width;
    arrangeControls();
}

// The left panel keeps its width; the viewer takes what is left, down to
// nothing when the window is narrower than the panel and the splitter.
void TForm1::arrangeControls()
{
    const int height = this->height();
    Panel1->setGeometry(0, 0, panelWidth_, height);
    Splitter1->setGeometry(panelWidth_, 0, splitterWidth, height);
    const int viewerLeft = panelWidth_ + splitterWidth;
    const int viewerWidth = std::max(0, width() - viewerLeft);
    const int barHeight = FindBar1->isVisible() ? std::min(height, FindBar1->sizeHint().height()) : 0;
    // A third of what the bar leaves, but at least 80 pixels. With a height of 453 and a bar of
    // 40, the results get 413 / 3 = 137 and the viewer 276.
    const int resultsHeight = FindResults1->isVisible() ? std::max(80, (height - barHeight) / 3) : 0;
    const int viewerHeight = std::max(0, height - barHeight - resultsHeight);
    Memo1->setGeometry(viewerLeft, 0, viewerWidth, viewerHeight);
    // Takes what is really left rather than resultsHeight, so it never runs under the bar. With a
    // height of 100 and a bar of 40, the viewer gets 0 and the results 60, not 80.
    FindResults1->setGeometry(viewerLeft, viewerHeight, viewerWidth, height - barHeight - viewerHeight);
    FindBar1->setGeometry(viewerLeft, height - barHeight, viewerWidth, barHeight);
}

void TForm1::resizeEvent(QResizeEvent *)
{
    arrangeControls();
}

void TForm1::contextMenuEvent(QContextMenuEvent *event)
{
    // A menu asked for with the keyboard has no pointer position to go by, so it opens at the
    // window's corner.
    const QPoint at = event->reason() == QContextMenuEvent::Mouse ? event->globalPos() : mapToGlobal(QPoint(0, 0));
    PopupMenu1->popup(at);
}

// Closing the window ends the program at once and writes nothing; the help
// window would otherwise keep it running.
void TForm1::closeEvent(QCloseEvent *event)
{
    event->accept();
    services_.application.terminate();
}
