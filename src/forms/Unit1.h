#pragma once

#include "folder/FolderCatalogue.h"
#include "forms/DesktopServices.h"
#include "text/BufferPane.h"

#include <QWidget>

#include <memory>

class Clipboard;
class ExcerptCommands;
class FileCommands;
class FileDialog;
class FileListBox;
class MemoPane;
class MessageBox;
class NameField;
class PaneFile;
class QAction;
class QFrame;
class QMenu;
class QPushButton;
class QSplitter;
class TerminateRequest;

// What the main window talks to outside itself. Left empty, each is the
// real one of the desktop; tests put their own in.
struct Form1Surroundings
{
    FileDialog *saveDialog = nullptr;
    FileDialog *openDialog = nullptr;
    MessageBox *messages = nullptr;
    Clipboard *clipboard = nullptr;
    TerminateRequest *terminate = nullptr;
};

// The main window: the file list, the viewer, the button bar and the context
// menu, each event bound to its command.
class TForm1 final : public QWidget
{
    Q_OBJECT

public:
    explicit TForm1(const QString &executablePath, Form1Surroundings surroundings = {});
    ~TForm1() override;

    void FormCreate();
    void FileListBox1Click();
    void FileListBox1Change();
    void ZapisZmian1Click();
    void Button1Click();
    void Zapisz1Click();
    void Dodaj1Click();

    QFrame *Panel1;
    QFrame *Panel3;
    QSplitter *Splitter1;
    FileListBox *FileListBox1;
    MemoPane *Memo1;
    BufferPane Memo2;
    BufferPane Memo3;
    QPushButton *Button1;
    QPushButton *btnPomoc;
    NameField *Edit1;
    QMenu *PopupMenu1;
    QAction *Dodaj1;
    QAction *Zapisz1;
    QAction *ZapisZmian1;
    QAction *Koniec1;

    FolderCatalogue &catalogue() { return catalogue_; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void contextMenuEvent(QContextMenuEvent *event) override;

private:
    void buildControls();
    void buildPopupMenu();
    void bindEvents();
    QAction *menuItem(const QString &caption, const QKeySequence &shortcut, void (TForm1::*handler)());

    const QString executablePath_;
    FolderCatalogue catalogue_;
    HourglassCursor hourglass_;
    std::unique_ptr<PaneFile> memo1File_;
    std::unique_ptr<FileDialog> SaveDialog1;
    std::unique_ptr<FileDialog> OpenDialog1;
    std::unique_ptr<MessageBox> ownMessages_;
    std::unique_ptr<Clipboard> ownClipboard_;
    ApplicationExit ownTerminate_;
    std::unique_ptr<FileCommands> fileCommands_;
    std::unique_ptr<ExcerptCommands> excerptCommands_;
};
