#include "viewer/ExcerptCommands.h"

#include "folder/FolderCatalogue.h"
#include "text/disk/DurableWriter.h"
#include "text/disk/TextFile.h"
#include "text/disk/TypedName.h"
#include "text/model/PaneFile.h"
#include "text/model/TextModel.h"
#include "viewer/ClipboardTransfer.h"
#include "viewer/FileDialog.h"
#include "viewer/MessageBox.h"
#include "viewer/ProgramEdits.h"
#include "viewer/ShownPane.h"

#include <QScopeGuard>

#include <new>

namespace {

const QString fileExists = QStringLiteral("Taki plik już istnieje. Mam zakaz nadpisywania plików !");

// A scratch model gives its text back as the command ends, however it ends:
// an excerpt may be a whole long text, and nothing reads it afterwards. An
// empty text needs next to no memory; without it the text stays until the
// next command replaces it.
auto emptiedAtTheEnd(TextModel &scratch)
{
    return qScopeGuard([&scratch]() noexcept {
        try {
            scratch.load({});
        } catch (const std::bad_alloc &) {
        }
    });
}

} // namespace

ExcerptCommands::ExcerptCommands(MainControls controls, FileDialog &saveDialog, FileDialog &openDialog,
                                 MessageBox &messages, Clipboard &clipboard)
    : c_(controls), SaveDialog1(saveDialog), OpenDialog1(openDialog), messages_(messages), clipboard_(clipboard)
{
}

void ExcerptCommands::Zapisz1Click()
{
    if (c_.Memo1.selection().isEmpty())
        return;
    const auto typed = SaveDialog1.run(c_.FileListBox1.folder());
    if (!typed)
        return;
    // the name of a base made on Windows is taken, as the base is listed
    const QString file = pathMeantBy(*typed);
    // a link counts, also one that leads nowhere: the clipboard is not touched
    if (isTakenName(file)) {
        messages_.show(fileExists);
        return;
    }
    const auto emptied = emptiedAtTheEnd(c_.Memo2);
    passSelectionThroughClipboard(c_.Memo1, clipboard_, c_.Memo2);
    // the file may have appeared since the check: it is still not replaced
    if (!DurableWriter::create(file, c_.Memo2.wholeText())) {
        messages_.show(fileExists);
        return;
    }
    c_.FileListBox1.reread();
    c_.Memo1.select({0, 0});
}

void ExcerptCommands::Dodaj1Click()
{
    if (c_.Memo1.selection().isEmpty())
        return;
    const auto typed = OpenDialog1.run(c_.FileListBox1.folder());
    if (!typed)
        return;
    const QString file = pathMeantBy(*typed);
    if (!isExistingFile(file)) {
        messages_.show(QStringLiteral("Nie widzę pliku  ") + file);
        return;
    }
    const auto excerptEmptied = emptiedAtTheEnd(c_.Memo3);
    const auto targetEmptied = emptiedAtTheEnd(c_.Memo2);
    passSelectionThroughClipboard(c_.Memo1, clipboard_, c_.Memo3);
    PaneFile target(c_.Memo2);
    target.load(file);
    appendLine(c_.Memo2, c_.Memo3.wholeText());
    // the file holds the excerpt once replaced, even should a later sync fail
    target.save(file, [&](const FileStamp &written) {
        c_.Memo1File.noteAppendedOnDisk(file, c_.Memo3.wholeText(), written);
    });
    c_.Memo1.select({0, 0});
    c_.Memo1View.repaint();
}
