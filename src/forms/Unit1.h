#pragma once

#include "folder/FolderCatalogue.h"
#include "forms/HourglassCursor.h"
#include "text/model/TextModel.h"
#include "viewer/Form1Services.h"

#include <QWidget>

#include <memory>

class FileListBox;
class FindBar;
class EveryBaseFind;
class FindCommands;
class FindResultsList;
class MainCommands;
class MemoPane;
class NameField;
class PaneFile;
class PanelSplitter;
class QAction;
class QFrame;
class QMenu;
class QPushButton;

// The main window: the file list and its button bar on the left, the viewer
// on the right, the splitter between them and the context menu, each event
// bound to its command.
class TForm1 final : public QWidget
{
    Q_OBJECT

public:
    TForm1(const QString &executablePath, Form1Services services);
    ~TForm1() override;

    void FormCreate();
    void ZapisZmian1Click();
    void Button1Click();
    void Zapisz1Click();
    void Dodaj1Click();
    void Pomoc1Click();
    void Fonty1Click();

    // Ctrl+F: the find bar, its field focused; Esc closes it.
    void openFindBar();
    void closeFindBar();
    // Ctrl+Shift+F: the bar with "We wszystkich bazach" on.
    void openEveryBaseFind();
    // Picks a result's base as a click on its entry does, and selects the match.
    void openResult(int row);
    // F4 and Shift+F4: the first result of the next base, or of the one before.
    void openNextBase();
    void openPreviousBase();

    // The focus goes where the window has it at its start: on Koniec.
    void focusStartControl();

    QFrame *Panel1;
    PanelSplitter *Splitter1;
    MemoPane *Memo1;
    TextModel Memo2;
    TextModel Memo3;
    QFrame *Panel3;
    FileListBox *FileListBox1;
    QPushButton *Button1;
    QPushButton *btnPomoc;
    NameField *Edit1;

    QMenu *PopupMenu1;
    QAction *Dodaj1;
    QAction *Zapisz1;
    QAction *ZapisZmian1;
    QAction *N1;
    QAction *Fonty1;
    QAction *Pomoc1;
    QAction *N2;
    QAction *Koniec1;

    FindBar *FindBar1;
    QAction *Find1;
    QAction *FindNext1;
    QAction *FindPrevious1;
    FindResultsList *FindResults1;

    FolderCatalogue &catalogue() { return catalogue_; }
    FindCommands &findCommands() { return *findCommands_; }

protected:
    void resizeEvent(QResizeEvent *event) override;
    void contextMenuEvent(QContextMenuEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    void createControls();
    void createLeftPanel();
    void createPopupMenu();
    void createFindBar();
    QAction *windowKey(const QKeySequence &key, void (TForm1::*handler)());
    void showEveryBase(bool shown);
    void searchEveryBase();
    void openBaseAfter(bool back);
    void bindEvents();
    QAction *menuItem(const QString &caption, const QKeySequence &shortcut, void (TForm1::*handler)());
    void giveAccessLetters();
    void nameTheViewer();
    void setPanelWidth(int width);
    void arrangeControls();

    const QString executablePath_;
    const Form1Services services_;
    FolderCatalogue catalogue_;
    HourglassCursor hourglass_;
    int panelWidth_ = 185;
    std::unique_ptr<PaneFile> memo1File_;
    std::unique_ptr<MainCommands> commands_;
    std::unique_ptr<FindCommands> findCommands_;
    std::unique_ptr<EveryBaseFind> everyBase_;
};
