/*
 * Runs the two excerpt commands, Zapisz1Click and Dodaj1Click, through a ViewerRig over real
 * temporary folders, then compares files, clipboard, scratch panes, list and viewer. The fixture
 * loads a.txt and selects the same range before each test. A test scripts the dialog's answer,
 * runs a command by its member pointer and checks the error it returns, empty when there was none.
 * Parameterised groups cover the cases that stop a command early, the appends that fail, and an
 * append to the very file the viewer shows.
 */
#include "support/QtPrinters.h"
#include "support/TempFolder.h"
#include "support/ViewerRig.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <sys/stat.h>

namespace {

// Compared whole with what the message box got, so it must match the command's text to the letter.
const QString fileExists = QStringLiteral("Taki plik już istnieje. Mam zakaz nadpisywania plików !");

// The viewer shows a.txt of the working folder with "Zażółć" selected on its
// second line; b.txt lies beside it, and another folder is at hand.
class ExcerptCommandsTest : public testing::Test
{
protected:
    static constexpr SelectedRange excerptSelection{8, 22};

    // The order matters: the files must exist before start lists the folder, and a.txt must be
    // picked before a range of its text can be selected. The clipboard gets a text of its own so
    // that a command that leaves it alone can be told from one that sets it.
    void SetUp() override
    {
        folder.write(QStringLiteral("a.txt"), "Pierwsza\r\nZa\xBF\xF3\xB3\xE6 g\xEA\x9Cl\xB9\r\nkoniec");
        folder.write(QStringLiteral("b.txt"), "B\n");
        ASSERT_EQ(rig.start(folder.path()), QString());
        rig.pick(QStringLiteral("a.txt"));
        rig.Memo1.userSelects(excerptSelection.start, excerptSelection.end);
        rig.clipboard.text = QStringLiteral("the user's own");
    }

    // Built from the list's own folder, as the list may spell the path differently from the
    // temporary folder.
    QString path(const QString &name) const { return rig.FileListBox1.folder() + QLatin1Char('/') + name; }
    static QByteArray excerpt() { return "\r\nZa\xBF\xF3\xB3\xE6 g\xEA\x9Cl\xB9"; }
    // The same excerpt as the clipboard gives it: Unicode characters instead of code page bytes,
    // and a single line feed for the CR LF pair.
    static QString excerptOnClipboard() { return QStringLiteral("\nZażółć gęślą"); }

    // The viewer, the list and the hidden field are as the command found them,
    // apart from the caret.
    void expectViewerAndListKept(bool selectionKept)
    {
        // Both sides are read now, so this fails if either the pane or a.txt on disk changed
        // alone.
        EXPECT_EQ(rig.Memo1.wholeText(), folder.read(QStringLiteral("a.txt")));
        EXPECT_FALSE(rig.Memo1.modified());
        // Where a command drops the selection, the range is the default one, 0 to 0, which puts
        // the caret at the start.
        EXPECT_EQ(rig.Memo1.selection(), selectionKept ? excerptSelection : SelectedRange{});
        // The hidden field names the viewer's file even when the list, just reread, has no entry
        // selected.
        EXPECT_EQ(rig.Edit1.text(), path(QStringLiteral("a.txt")));
    }

    // The scratch panes gave their text back as the command ended, also one
    // that failed: a whole long text may have passed through them.
    void expectScratchPanesEmpty()
    {
        EXPECT_TRUE(rig.Memo2.isEmpty());
        EXPECT_TRUE(rig.Memo3.isEmpty());
    }

    // Nothing has happened to the clipboard, the scratch panes, the list or
    // any file.
    void expectNothingDone(const QStringList &filesBefore)
    {
        // The count also catches a command that set the clipboard and then put the former text
        // back.
        EXPECT_EQ(rig.clipboard.sets, 0);
        EXPECT_EQ(rig.clipboard.text, QStringLiteral("the user's own"));
        expectScratchPanesEmpty();
        EXPECT_EQ(rig.FileListBox1.selectedPath(), path(QStringLiteral("a.txt")));
        EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files), filesBefore);
        EXPECT_TRUE(rig.errors.isEmpty());
        expectViewerAndListKept(true);
    }

    // The folders are declared before the rig and so outlive it: the rig's guard leaves the
    // working folder before that folder is removed.
    TempFolder folder;
    TempFolder elsewhere;
    ViewerRig rig;
};

// One way a command ends early without an error. The answer is a function because the working
// folder exists only once the test runs, and making the answer may also create the link or folder
// it names.
struct StopCase
{
    const char *name;
    bool selected;
    // the dialog's answer, made in the working folder; nothing for cancel
    std::function<std::optional<QString>(const TempFolder &)> answer;
    // the message box text, which may end in the chosen path
    std::function<QStringList(const std::optional<QString> &)> messages;
};

std::optional<QString> cancel(const TempFolder &)
{
    return std::nullopt;
}

QStringList none(const std::optional<QString> &)
{
    return {};
}

// GoogleTest builds the fixture anew for each case, so a link or folder made by one case is not
// seen by the next.
class Zapisz1Stops : public ExcerptCommandsTest, public testing::WithParamInterface<StopCase>
{
};

TEST_P(Zapisz1Stops, WritesNothingAndLeavesEverythingAsItWas)
{
    if (!GetParam().selected)
        rig.Memo1.userSelects(0, 0);
    // Made before the folder is listed below, since making it may itself add to the folder.
    const std::optional<QString> answer = GetParam().answer(folder);
    rig.SaveDialog1.answer = answer;
    const QStringList filesBefore = QDir(folder.path()).entryList(QDir::Files);
    const QByteArray existing = folder.read(QStringLiteral("b.txt"));

    EXPECT_EQ(rig.run(&ExcerptCommands::Zapisz1Click), QString());
    // With nothing selected the command must stop before it asks for a file.
    EXPECT_EQ(rig.SaveDialog1.runs, GetParam().selected ? 1 : 0);
    EXPECT_EQ(rig.messages.texts, GetParam().messages(answer));
    EXPECT_EQ(folder.read(QStringLiteral("b.txt")), existing);
    // The shared check expects the excerpt to be selected, so the case that cleared the selection
    // sets it again first.
    if (!GetParam().selected)
        rig.Memo1.userSelects(excerptSelection.start, excerptSelection.end);
    expectNothingDone(filesBefore);
}

// The last argument names each case in the test output. GoogleTest wants these names unique and
// made of letters and digits.
INSTANTIATE_TEST_SUITE_P(Cases, Zapisz1Stops,
    testing::Values(
        StopCase{"NothingSelected", false, [](const TempFolder &f) { return std::optional(f.file(QStringLiteral("new.txt"))); }, none},
        StopCase{"DialogCancelled", true, cancel, none},
        StopCase{"ExistingFile", true, [](const TempFolder &f) { return std::optional(f.file(QStringLiteral("b.txt"))); },
                 [](const std::optional<QString> &) { return QStringList{fileExists}; }},
        // the name is taken all the same: it is found before the clipboard is touched
        StopCase{"DanglingSymlink", true, [](const TempFolder &f) {
            // The link points to a file that does not exist. A check that follows links would
            // report the name as free.
            QFile::link(f.file(QStringLiteral("nowhere.txt")), f.file(QStringLiteral("link.txt")));
            return std::optional(f.file(QStringLiteral("link.txt")));
        }, [](const std::optional<QString> &) { return QStringList{fileExists}; }}),
    [](const testing::TestParamInfo<StopCase> &info) { return info.param.name; });

class Dodaj1Stops : public ExcerptCommandsTest, public testing::WithParamInterface<StopCase>
{
};

// Mirrors the save test with the open dialog. Here the early end comes from a target that is no
// regular file, where saving stops at a name already taken.
TEST_P(Dodaj1Stops, WritesNothingAndLeavesEverythingAsItWas)
{
    if (!GetParam().selected)
        rig.Memo1.userSelects(0, 0);
    const std::optional<QString> answer = GetParam().answer(folder);
    rig.OpenDialog1.answer = answer;
    const QStringList filesBefore = QDir(folder.path()).entryList(QDir::Files);

    EXPECT_EQ(rig.run(&ExcerptCommands::Dodaj1Click), QString());
    EXPECT_EQ(rig.OpenDialog1.runs, GetParam().selected ? 1 : 0);
    EXPECT_EQ(rig.messages.texts, GetParam().messages(answer));
    if (answer) {
        // Checked after the command, so it also shows that a missing target was not created,
        // neither by its own name nor through the link.
        EXPECT_FALSE(QFileInfo(*answer).isFile());
    }
    if (!GetParam().selected)
        rig.Memo1.userSelects(excerptSelection.start, excerptSelection.end);
    expectNothingDone(filesBefore);
}

QStringList notSeen(const std::optional<QString> &answer)
{
    // Needs an answer that holds a path, so only cases that choose one may use it. The message has
    // two blanks before the path.
    return {QStringLiteral("Nie widzę pliku  ") + *answer};
}

INSTANTIATE_TEST_SUITE_P(Cases, Dodaj1Stops,
    testing::Values(
        StopCase{"NothingSelected", false, [](const TempFolder &f) { return std::optional(f.file(QStringLiteral("missing.txt"))); }, none},
        StopCase{"DialogCancelled", true, cancel, none},
        StopCase{"MissingFile", true, [](const TempFolder &f) { return std::optional(f.file(QStringLiteral("missing.txt"))); }, notSeen},
        StopCase{"Folder", true, [](const TempFolder &f) {
            // The name exists and looks like a text file, yet it cannot be appended to, so it gets
            // the same message as a missing file.
            QDir(f.path()).mkdir(QStringLiteral("dir.txt"));
            return std::optional(f.file(QStringLiteral("dir.txt")));
        }, notSeen},
        StopCase{"DanglingSymlink", true, [](const TempFolder &f) {
            QFile::link(f.file(QStringLiteral("nowhere.txt")), f.file(QStringLiteral("link.txt")));
            return std::optional(f.file(QStringLiteral("link.txt")));
        }, notSeen}),
    [](const testing::TestParamInfo<StopCase> &info) { return info.param.name; });

// the program keeps its working folder on the list's, but the dialogs must not depend on that
TEST_F(ExcerptCommandsTest, DialogsOpenInTheListsFolderWhereverTheWorkingFolderIs)
{
    // Moves the working folder away from the list's, so a dialog that started in the working
    // folder would show the wrong one. The rig's guard moves it back at the end.
    ASSERT_TRUE(QDir::setCurrent(elsewhere.path()));

    EXPECT_EQ(rig.run(&ExcerptCommands::Zapisz1Click), QString());
    EXPECT_EQ(rig.run(&ExcerptCommands::Dodaj1Click), QString());
    EXPECT_EQ(rig.SaveDialog1.startFolder, rig.FileListBox1.folder());
    EXPECT_EQ(rig.OpenDialog1.startFolder, rig.FileListBox1.folder());
    // Compared as QDir values, so that two spellings of one folder count as equal.
    EXPECT_EQ(QDir(rig.FileListBox1.folder()), QDir(folder.path()));
}

TEST_F(ExcerptCommandsTest, SaveExcerptWritesExactlyTheExcerptAndListsTheNewFile)
{
    rig.SaveDialog1.answer = folder.file(QStringLiteral("new.txt"));

    EXPECT_EQ(rig.run(&ExcerptCommands::Zapisz1Click), QString());
    EXPECT_EQ(folder.read(QStringLiteral("new.txt")), excerpt());
    EXPECT_EQ(rig.clipboard.text, excerptOnClipboard());
    expectScratchPanesEmpty();
    EXPECT_TRUE(rig.messages.texts.isEmpty());
    EXPECT_EQ(rig.FileListBox1.entries(), (QStringList{QStringLiteral("a.txt"), QStringLiteral("b.txt"), QStringLiteral("new.txt")}));
    // Rereading the list drops its selection, though the viewer still shows a.txt.
    EXPECT_EQ(rig.FileListBox1.selectedPath(), QString());
    expectViewerAndListKept(false);

    // the selection is gone, so a second run does nothing
    EXPECT_EQ(rig.run(&ExcerptCommands::Zapisz1Click), QString());
    // Still one: without a selection the second run ended before the dialog.
    EXPECT_EQ(rig.SaveDialog1.runs, 1);

    // the close command still finds the viewer's file by the remembered name
    rig.Memo1.userEdits("edited");
    // The list has nothing selected by now, so only the path in the hidden field can lead the
    // edited text back to a.txt. The new file must not receive it.
    EXPECT_EQ(rig.run(&FileCommands::Button1Click), QString());
    EXPECT_EQ(folder.read(QStringLiteral("a.txt")), QByteArray("edited"));
    EXPECT_EQ(folder.read(QStringLiteral("new.txt")), excerpt());
}

// What the clipboard keeps of a long excerpt is the viewer's text as loaded,
// shared as a copy in the pane shares it, and no text converted for it.
TEST_F(ExcerptCommandsTest, ALongExcerptLeavesTheViewersOwnBytesOnTheClipboard)
{
    // Twice the size named by TextSnapshot, so that the excerpt is shared and not copied. The four
    // bytes replaced below keep the length and put one CR LF pair in it.
    QByteArray text(2 * TextSnapshot::copiedUpTo, 'a');
    text.replace(0, 4, "ab\r\n");
    folder.write(QStringLiteral("long.txt"), text);
    // The file was written after the list was read, so it cannot be picked until the list is
    // reread.
    rig.FileListBox1.reread();
    rig.pick(QStringLiteral("long.txt"));
    // Kept as the reference for the address checks below: the chunks on the clipboard must lie
    // inside this very buffer.
    const QByteArray loaded = rig.Memo1.model().wholeText();
    rig.Memo1.userSelectsAll();

    // The order counts: the first command creates new.txt, and the second finds it there and
    // appends to it.
    for (const auto command : {&ExcerptCommands::Zapisz1Click, &ExcerptCommands::Dodaj1Click}) {
        rig.SaveDialog1.answer = elsewhere.file(QStringLiteral("new.txt"));
        rig.OpenDialog1.answer = elsewhere.file(QStringLiteral("new.txt"));
        // Selected again in each round, because a command that succeeds drops the selection.
        rig.Memo1.userSelectsAll();
        EXPECT_EQ(rig.run(command), QString());
        expectScratchPanesEmpty();
        // compared whole, as a failure would print megabytes
        EXPECT_TRUE(rig.clipboard.text == QStringLiteral("ab\n") + QString(text.size() - 4, QLatin1Char('a')));
        // Equal bytes would not prove sharing, so each chunk's start and end are checked against
        // the loaded buffer.
        rig.clipboard.offered.forEachChunk([&loaded](QByteArrayView chunk) {
            EXPECT_GE(chunk.data(), loaded.constData());
            EXPECT_LE(chunk.data() + chunk.size(), loaded.constData() + loaded.size());
        });
    }
    // The saved text has no final line break, so the append puts one between the two copies and
    // none at the end.
    EXPECT_TRUE(elsewhere.read(QStringLiteral("new.txt")) == text + "\r\n" + text);
}

TEST_F(ExcerptCommandsTest, SaveExcerptElsewhereStillRereadsTheList)
{
    rig.SaveDialog1.answer = elsewhere.file(QStringLiteral("new.txt"));

    EXPECT_EQ(rig.run(&ExcerptCommands::Zapisz1Click), QString());
    EXPECT_EQ(elsewhere.read(QStringLiteral("new.txt")), excerpt());
    EXPECT_EQ(rig.FileListBox1.entries(), (QStringList{QStringLiteral("a.txt"), QStringLiteral("b.txt")}));
    // The entries are the same as before, so only the lost selection shows that the list was
    // reread.
    EXPECT_EQ(rig.FileListBox1.selectedPath(), QString());
    expectViewerAndListKept(false);
}

TEST_F(ExcerptCommandsTest, SaveExcerptWithNoTextFileInTheFolder)
{
    // Declared before the second rig, so that rig leaves the folder before it is removed.
    const TempFolder empty;
    ViewerRig fresh;
    ASSERT_EQ(fresh.start(empty.path()), QString());
    ASSERT_TRUE(fresh.FileListBox1.entries().isEmpty());
    // No file was loaded, so the text comes from typing alone and the hidden field plays no part
    // in the save.
    fresh.Memo1.userEdits("typed\r\n");
    fresh.Memo1.userSelectsAll();
    fresh.SaveDialog1.answer = empty.file(QStringLiteral("typed.txt"));

    EXPECT_EQ(fresh.run(&ExcerptCommands::Zapisz1Click), QString());
    EXPECT_EQ(empty.read(QStringLiteral("typed.txt")), QByteArray("typed\r\n"));
    EXPECT_EQ(fresh.FileListBox1.entries(), QStringList{QStringLiteral("typed.txt")});
}

// Another program creates the file between the check and the write.
TEST_F(ExcerptCommandsTest, SaveExcerptNeverReplacesAFileThatAppearedMeanwhile)
{
    rig.SaveDialog1.answer = folder.file(QStringLiteral("late.txt"));
    // The hook runs as the command sets the clipboard, which comes after the check for a taken
    // name and before the file is created. The write itself must therefore refuse an existing
    // file.
    rig.clipboard.onSetText = [&] { folder.write(QStringLiteral("late.txt"), "theirs"); };

    // The refusal is reported by the usual message and not as an error, so the result is empty.
    EXPECT_EQ(rig.run(&ExcerptCommands::Zapisz1Click), QString());
    EXPECT_EQ(rig.messages.texts, QStringList{fileExists});
    EXPECT_EQ(folder.read(QStringLiteral("late.txt")), QByteArray("theirs"));
    EXPECT_EQ(rig.FileListBox1.selectedPath(), path(QStringLiteral("a.txt")));
    expectViewerAndListKept(true);
}

TEST_F(ExcerptCommandsTest, SaveExcerptThatCannotBeCreatedKeepsListAndSelection)
{
    // The folder "gone" does not exist, so the name passes as free and creating the file is what
    // fails.
    const QString target = elsewhere.file(QStringLiteral("gone/new.txt"));
    rig.SaveDialog1.answer = target;

    EXPECT_EQ(rig.run(&ExcerptCommands::Zapisz1Click), QStringLiteral("EFCreateError: Cannot create file ") + target);
    // The clipboard is set before the file is created, so it holds the excerpt even after the
    // failure.
    EXPECT_EQ(rig.clipboard.text, excerptOnClipboard());
    expectScratchPanesEmpty();
    EXPECT_EQ(rig.FileListBox1.selectedPath(), path(QStringLiteral("a.txt")));
    expectViewerAndListKept(true);
}

TEST_F(ExcerptCommandsTest, SaveExcerptIntoAnExistingFolderNameCannotCreateIt)
{
    ASSERT_TRUE(QDir(elsewhere.path()).mkdir(QStringLiteral("dir.txt")));
    const QString target = elsewhere.file(QStringLiteral("dir.txt"));
    rig.SaveDialog1.answer = target;

    // A folder of that name is not reported as an existing file: the command goes on and fails in
    // creating the file.
    EXPECT_EQ(rig.run(&ExcerptCommands::Zapisz1Click), QStringLiteral("EFCreateError: Cannot create file ") + target);
    EXPECT_TRUE(QFileInfo(target).isDir());
    EXPECT_TRUE(rig.messages.texts.isEmpty());
}

TEST_F(ExcerptCommandsTest, SaveExcerptWritesTheFileEvenWhenTheListCannotBeReread)
{
    // Taken while the folder still exists, to be compared after the reread has failed.
    const QString formerPath = path(QStringLiteral("a.txt"));
    const QStringList formerEntries = rig.FileListBox1.entries();
    // The target lies elsewhere, so with the list's folder gone the write succeeds and only the
    // reread after it fails.
    ASSERT_TRUE(QDir(folder.path()).removeRecursively());
    rig.SaveDialog1.answer = elsewhere.file(QStringLiteral("new.txt"));

    EXPECT_EQ(rig.run(&ExcerptCommands::Zapisz1Click), QStringLiteral("EInOutError: File not found"));
    EXPECT_EQ(elsewhere.read(QStringLiteral("new.txt")), excerpt());
    // A failed reread must leave the former entries and the selected one in place, not an empty
    // list.
    EXPECT_EQ(rig.FileListBox1.entries(), formerEntries);
    EXPECT_EQ(rig.FileListBox1.selectedPath(), formerPath);
    // The error ends the command before it drops the selection. The shared check cannot be used
    // here, as it reads a.txt, which went with its folder.
    EXPECT_EQ(rig.Memo1.selection(), excerptSelection);
}

TEST_F(ExcerptCommandsTest, AppendExcerptAddsItAsTheNewLastLine)
{
    rig.OpenDialog1.answer = folder.file(QStringLiteral("b.txt"));

    // The target "B\n" ends in a line break, so the result ends in one too, and its lone line feed
    // is written as CR LF.
    EXPECT_EQ(rig.run(&ExcerptCommands::Dodaj1Click), QString());
    // the excerpt's own leading line break stays: an empty line comes first
    EXPECT_EQ(folder.read(QStringLiteral("b.txt")), QByteArray("B\r\n") + excerpt() + "\r\n");
    EXPECT_EQ(rig.clipboard.text, excerptOnClipboard());
    expectScratchPanesEmpty();
    EXPECT_TRUE(rig.messages.texts.isEmpty());
    EXPECT_EQ(rig.FileListBox1.selectedPath(), path(QStringLiteral("a.txt")));
    // Appending repaints the viewer once, and unlike saving it leaves the list's selected entry
    // alone.
    EXPECT_EQ(rig.Memo1.repaints, 1);
    expectViewerAndListKept(false);

    // to a text without a final line break, as the append rule says
    rig.Memo1.userSelects(0, 8);
    // The lone CR in "C\rD" becomes CR LF. As D has no line break after it, one is put before the
    // excerpt and none follows it, which gives "C\r\nD\r\nPierwsza".
    rig.OpenDialog1.answer = elsewhere.write(QStringLiteral("c.txt"), "C\rD");
    EXPECT_EQ(rig.run(&ExcerptCommands::Dodaj1Click), QString());
    EXPECT_EQ(elsewhere.read(QStringLiteral("c.txt")), QByteArray("C\r\nD\r\nPierwsza"));
}

// An append target that passes the check for a missing file but fails later, with the error
// expected. The target is a function because it has to be made in a folder that exists only during
// the test.
struct AppendFailureCase
{
    const char *name;
    std::function<QString(const TempFolder &)> target;
    // the error, with the target's path after it when it ends in a blank
    const char *error;
};

class Dodaj1Fails : public ExcerptCommandsTest, public testing::WithParamInterface<AppendFailureCase>
{
};

TEST_P(Dodaj1Fails, KeepsTheTargetAndTheViewersSelection)
{
    const QString target = GetParam().target(elsewhere);
    rig.OpenDialog1.answer = target;
    // a FIFO would block the test's own read
    const bool readable = QFileInfo(target).isFile();
    // Read before the command, so that the target can be shown to hold the same bytes after the
    // failure.
    const QByteArray former = readable ? elsewhere.read(QFileInfo(target).fileName()) : QByteArray();
    const QString error = QString::fromUtf8(GetParam().error);

    EXPECT_EQ(rig.run(&ExcerptCommands::Dodaj1Click), error.endsWith(QLatin1Char(' ')) ? error + target : error);
    // As with saving, the clipboard is set before the file is touched, and the scratch panes are
    // emptied although the command failed.
    EXPECT_EQ(rig.clipboard.text, excerptOnClipboard());
    expectScratchPanesEmpty();
    if (readable) {
        EXPECT_EQ(elsewhere.read(QFileInfo(target).fileName()), former);
    }
    EXPECT_EQ(rig.FileListBox1.selectedPath(), path(QStringLiteral("a.txt")));
    expectViewerAndListKept(true);
}

INSTANTIATE_TEST_SUITE_P(Cases, Dodaj1Fails,
    testing::Values(
        AppendFailureCase{"Fifo", [](const TempFolder &f) {
            // Opening a FIFO can wait for its other end, so the command must turn it down with an
            // error instead of hanging.
            const QString fifo = f.file(QStringLiteral("pipe.txt"));
            ::mkfifo(QFile::encodeName(fifo).constData(), 0644);
            return fifo;
        }, "EFOpenError: Cannot open file "},
        AppendFailureCase{"ReadOnly", [](const TempFolder &f) {
            // Mode 0444 lets an ordinary user read the file but not write it, so the failure comes
            // only when the result is to be written.
            const QString readOnly = f.write(QStringLiteral("ro.txt"), "former\r\n");
            ::chmod(QFile::encodeName(readOnly).constData(), 0444);
            return readOnly;
        }, "EFCreateError: Cannot create file "}),
    [](const testing::TestParamInfo<AppendFailureCase> &info) { return info.param.name; });

// A later write by the viewer after it appended to its own file: whether the text is edited first,
// which command writes, and the bytes the file must then hold.
struct OwnFileCase
{
    const char *name;
    bool edited;
    void (FileCommands::*write)();
    QByteArray after;
};

class AppendToTheViewersOwnFile : public ExcerptCommandsTest, public testing::WithParamInterface<OwnFileCase>
{
};

// The viewer keeps showing its text without the excerpt, yet its later
// writes must not undo the append, nor drop what follows a zero byte.
TEST_P(AppendToTheViewersOwnFile, LaterWritesOfTheViewerKeepTheExcerpt)
{
    // The length is given because the literal has a zero byte in it, where a plain C string would
    // end.
    folder.write(QStringLiteral("own.txt"), QByteArray("A\nB\0tail", 8));
    rig.FileListBox1.reread();
    rig.pick(QStringLiteral("own.txt"));
    rig.Memo1.userSelects(0, 1);
    rig.OpenDialog1.answer = path(QStringLiteral("own.txt"));

    ASSERT_EQ(rig.run(&ExcerptCommands::Dodaj1Click), QString());
    // The excerpt goes at the end of the text before the zero byte, and "\0tail" follows it
    // unchanged: 4 bytes of text, 2 of line break, 1 of excerpt and 5 of tail make 12.
    EXPECT_EQ(folder.read(QStringLiteral("own.txt")), QByteArray("A\r\nB\r\nA\0tail", 12));
    // The pane shows the text only up to the zero byte and without the appended line.
    EXPECT_EQ(rig.Memo1.wholeText(), QByteArray("A\r\nB"));

    if (GetParam().edited)
        rig.Memo1.userEdits("A\r\nBC");
    // The write replaces only the part the viewer shows. After the edit "B" becomes "BC", and the
    // line break, the excerpt and the tail still follow, 13 bytes in all.
    EXPECT_EQ(rig.run(GetParam().write), QString());
    EXPECT_EQ(folder.read(QStringLiteral("own.txt")), GetParam().after);
}

INSTANTIATE_TEST_SUITE_P(Cases, AppendToTheViewersOwnFile,
    testing::Values(
        OwnFileCase{"SaveChangesAfterAnEdit", true, &FileCommands::ZapisZmian1Click, QByteArray("A\r\nBC\r\nA\0tail", 13)},
        OwnFileCase{"CloseWithoutAnEdit", false, &FileCommands::Button1Click, QByteArray("A\r\nB\r\nA\0tail", 12)},
        OwnFileCase{"CloseAfterAnEdit", true, &FileCommands::Button1Click, QByteArray("A\r\nBC\r\nA\0tail", 13)}),
    [](const testing::TestParamInfo<OwnFileCase> &info) { return info.param.name; });

} // namespace
