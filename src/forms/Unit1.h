#pragma once

#include "folder/FolderCatalogue.h"
#include "forms/Form1Services.h"
#include "forms/HourglassCursor.h"
#include "text/BufferPane.h"

#include <QWidget>

#include <memory>

class ExcerptCommands;
class FileCommands;
class FileListBox;
class FontCommand;
class MemoPane;
class NameField;
class QAction;
class QFrame;
class QMenu;
class QPushButton;
class QSplitter;

// The main window: the file list, the viewer, the button bar and the context
// menu, each event bound to its command.
class TForm1 final : public QWidget
{
    Q_OBJECT

public:
    TForm1(const QString &executablePath, Form1Services services);
    ~TForm1() override;

    void FormCreate();
    void FileListBox1Click();
    void FileListBox1Change();
    void ZapisZmian1Click();
    void Button1Click();
    void Zapisz1Click();
    void Dodaj1Click();
    void Fonty1Click();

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
    std::unique_ptr<FileCommands> fileCommands_;
    std::unique_ptr<ExcerptCommands> excerptCommands_;
    std::unique_ptr<FontCommand> fontCommand_;
};
