// Files that cannot be shown as they are: gone, a folder, too large, or
// holding zero bytes. Nothing that cannot be shown is ever written over.
#include "ChildProcess.h"
#include "DiskState.h"
#include "FaultSteps.h"

#include "support/FaultyCalls.h"
#include "support/TempFolder.h"
#include "text/rules/PaneCapacity.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

#include <cerrno>
#include <optional>
#include <sys/resource.h>
#include <unistd.h>

namespace {

const QByteArray jokeText("Przychodzi baba do lekarza.\r\n");

class LoadFaults : public testing::Test
{
protected:
    // The expected path is built from the folder the list itself reports, the form in which the
    // error messages and Edit1 give it.
    QString listed(const QString &name) const { return rig.FileListBox1.folder() + '/' + name; }

    TempFolder folder;
    ViewerRig rig;
};

TEST_F(LoadFaults, AFileRemovedAfterTheListWasFilledIsNotWrittenAgain)
{
    folder.write("a.txt", jokeText);
    folder.write("b.txt", jokeText);
    ASSERT_EQ(rig.start(folder.path()), QString());
    ASSERT_EQ(pick(rig, "b.txt"), QString());
    // Leaves an unsaved edit in the viewer when the next pick fails.
    rig.Memo1.userEdits("Edycja, " + jokeText);
    ASSERT_TRUE(QFile::remove(folder.file("a.txt")));
    // Here b.txt has its old bytes and a.txt is absent. The last check therefore fails if closing
    // makes a.txt again, and also if the edit of b.txt reaches the disk.
    const DiskState before = diskStateOf(folder.path());

    EXPECT_EQ(pick(rig, "a.txt"), cannotOpen(listed("a.txt")));
    // The failed pick empties the pane and clears its modified mark, yet Edit1 already names the
    // file that could not be opened.
    EXPECT_TRUE(rig.Memo1.isEmpty());
    EXPECT_FALSE(rig.Memo1.modified());
    EXPECT_EQ(rig.Edit1.text(), listed("a.txt"));

    EXPECT_EQ(closeProgram(rig), QString());
    EXPECT_EQ(rig.application.requests, 1);
    EXPECT_EQ(diskStateOf(folder.path()), before);
}

TEST_F(LoadFaults, AFolderInPlaceOfAListedFileCannotBeOpened)
{
    folder.write("a.txt", jokeText);
    ASSERT_EQ(rig.start(folder.path()), QString());
    // The list was filled while a.txt was a file, so it still offers the name after a folder has
    // taken it.
    ASSERT_TRUE(QFile::remove(folder.file("a.txt")));
    ASSERT_TRUE(QDir(folder.path()).mkdir("a.txt"));
    const DiskState before = diskStateOf(folder.path());

    EXPECT_EQ(pick(rig, "a.txt"), cannotOpen(listed("a.txt")));
    EXPECT_EQ(closeProgram(rig), QString());
    EXPECT_EQ(diskStateOf(folder.path()), before);
}

// How a pick of b.txt fails; calls live while it runs.
struct FailedLoadCase
{
    const char *name;
    // A plain function pointer: the lambdas given for it may capture nothing and get all they need
    // as arguments.
    void (*fail)(FaultyCalls &calls, const TempFolder &folder);
};

void PrintTo(const FailedLoadCase &c, std::ostream *out)
{
    *out << c.name;
}

// LoadFaults is a testing::Test already, so only the parameter interface is added; TestWithParam
// would bring in a second Test base.
class AfterAFailedLoad : public LoadFaults, public testing::WithParamInterface<FailedLoadCase>
{
};

// The viewer then shows no file: what the user types there is written over
// nothing, by either save command, until a pick shows a file again.
TEST_P(AfterAFailedLoad, TheViewerBelongsToNoFileUntilTheNextPick)
{
    folder.write("a.txt", jokeText);
    folder.write("b.txt", jokeText);
    ASSERT_EQ(rig.start(folder.path()), QString());
    ASSERT_EQ(pick(rig, "a.txt"), QString());
    {
        // The block ends the fault with the failed pick, so the saves and the second pick below
        // run on a disk that works.
        FaultyCalls calls;
        GetParam().fail(calls, folder);
        ASSERT_NE(pick(rig, "b.txt"), QString());
    }
    rig.Memo1.userEdits("Wpisane po bledzie.");
    // Taken after the failed pick because the Removed case deletes b.txt as part of it. From here
    // on neither save may change a file: not b.txt, whose load failed, nor a.txt, which was shown
    // before it.
    const DiskState before = diskStateOf(folder.path());

    EXPECT_EQ(saveChanges(rig), QString());
    EXPECT_EQ(closeProgram(rig), QString());
    EXPECT_EQ(rig.application.requests, 1);
    EXPECT_TRUE(rig.messages.texts.isEmpty());
    EXPECT_EQ(diskStateOf(folder.path()), before);

    // A pick that succeeds ties the viewer to a file again, and the save after it must reach that
    // file.
    ASSERT_EQ(pick(rig, "a.txt"), QString());
    rig.Memo1.userEdits("Nowe. ");
    EXPECT_EQ(saveChanges(rig), QString());
    EXPECT_EQ(folder.read("a.txt"), QByteArray("Nowe. "));
}

INSTANTIATE_TEST_SUITE_P(Loads, AfterAFailedLoad,
    testing::Values(
        FailedLoadCase{"Removed", [](FaultyCalls &, const TempFolder &f) { QFile::remove(f.file("b.txt")); }},
        FailedLoadCase{"InputOutputError",
                       [](FaultyCalls &calls, const TempFolder &) {
                           // The returned number is the error the step fails with, and 0 lets it
                           // go on. Testing the path as well keeps reads of other files working.
                           calls.beforeStep = [&calls](const QString &step) {
                               return step == "read" && calls.stepPath.endsWith("/b.txt") ? EIO : 0;
                           };
                       }}),
    [](const testing::TestParamInfo<FailedLoadCase> &info) { return info.param.name; });

struct OversizeCase
{
    const char *name;
    // makes big.txt in the folder
    void (*make)(const TempFolder &);
};

void PrintTo(const OversizeCase &c, std::ostream *out)
{
    *out << c.name;
}

class Oversize : public testing::TestWithParam<OversizeCase>
{
protected:
    TempFolder folder;
    ViewerRig rig;
};

TEST_P(Oversize, IsRefusedAndNeverWritten)
{
    // The large file has to exist before rig.start, since the test later picks it from the list.
    GetParam().make(folder);
    folder.write("small.txt", jokeText);
    ASSERT_EQ(rig.start(folder.path()), QString());
    ASSERT_EQ(pick(rig, "small.txt"), QString());
    rig.Memo1.userSelectsAll();
    const DiskState before = diskStateOf(folder.path());
    const QString tooLarge("EInvalidOperation: Text exceeds memo capacity");

    // Appending meets the limit too, through the file it would add to. That failure leaves
    // small.txt in the viewer, while the failed pick below empties it.
    EXPECT_EQ(appendExcerptTo(rig, folder.file("big.txt")), tooLarge);
    EXPECT_EQ(rig.Memo1.wholeText(), jokeText);
    EXPECT_EQ(pick(rig, "big.txt"), tooLarge);
    EXPECT_TRUE(rig.Memo1.isEmpty());
    // The pane is empty now, and closing must not write that emptiness over big.txt or small.txt.
    EXPECT_EQ(closeProgram(rig), QString());
    EXPECT_EQ(rig.application.requests, 1);
    EXPECT_EQ(diskStateOf(folder.path()), before);
}

INSTANTIATE_TEST_SUITE_P(Gigabytes, Oversize,
    testing::Values(
        OversizeCase{"OneCharacterMoreThanAPaneHolds",
                     [](const TempFolder &f) { f.write("big.txt", QByteArray(mostPaneCharacters + 1, 'x')); }}),
    [](const testing::TestParamInfo<OversizeCase> &info) { return info.param.name; });

#if !defined(__SANITIZE_ADDRESS__)
// The address space this process has mapped now, in bytes.
rlim_t mappedNow()
{
    // The first number in statm is the size of the address space in pages, so 25000 pages of 4096
    // bytes give 102400000 bytes. A result of 0 means the file could not be opened, which the
    // caller checks for.
    QFile statm(QStringLiteral("/proc/self/statm"));
    if (!statm.open(QIODevice::ReadOnly))
        return 0;
    return rlim_t(statm.readAll().split(' ').first().toULongLong()) * rlim_t(sysconf(_SC_PAGESIZE));
}

// A text the system cannot give the memory for is refused as one too large
// for the pane, never a crash. (AddressSanitizer maps more address space
// than any limit this could set, so its build leaves this case out.)
TEST_F(LoadFaults, ATextWhoseMemoryIsNotToBeHadIsRefusedAsTooLarge)
{
    folder.write("small.txt", jokeText);
    // 256 MiB against the 64 MiB of room left below: the bytes of the file alone cannot fit.
    folder.write("big.txt", QByteArray(256 * 1024 * 1024, 'x'));
    ASSERT_EQ(rig.start(folder.path()), QString());
    ASSERT_EQ(pick(rig, "small.txt"), QString());
    const DiskState before = diskStateOf(folder.path());

    // The limit is set in a child so that the test runner keeps its memory. The child has its own
    // copy of rig, with small.txt shown, and what it does there does not reach the rig of this
    // process.
    const QString shown = inChild([&] {
        // RLIMIT_AS counts everything already mapped, so the room is added to the present size; a
        // fixed limit could be below it from the start.
        const rlimit room{mappedNow() + 64 * 1024 * 1024, RLIM_INFINITY};
        if (mappedNow() == 0 || setrlimit(RLIMIT_AS, &room) != 0)
            return QStringLiteral("no limit set");
        const QString error = pick(rig, "big.txt");
        return rig.Memo1.isEmpty() ? error : error + QStringLiteral(", with text in the viewer");
    });
    EXPECT_EQ(shown, QStringLiteral("EInvalidOperation: Text exceeds memo capacity"));
    EXPECT_EQ(diskStateOf(folder.path()), before);
}
#endif

// The pane ends at a file's first zero byte; the bytes from there on stay
// in the file through every write of it, and in every file an excerpt is
// appended to.
struct ZeroByteCase
{
    const char *name;
    // z.txt, which the viewer shows
    QByteArray file;
    // what the user does, giving the first error
    std::function<QString(ViewerRig &, const TempFolder &)> steps;
    // z.txt afterwards
    QByteArray after;
    // other.txt afterwards, when the steps append to it
    std::optional<QByteArray> otherAfter;
};

void PrintTo(const ZeroByteCase &c, std::ostream *out)
{
    *out << c.name;
}

// 15 characters: "Pierwsza" is 0 to 8, the line break 8 to 10 and "Druga" 10 to 15. The selections
// in the cases below use these positions.
const QByteArray shown = "Pierwsza\r\nDruga";
// The length is given because a QByteArray made from the bare literal would end at its first zero,
// here at once. The 18 bytes include the literal's own closing zero.
const QByteArray kept = QByteArray("\0ogon\r\nz zerem\0\xff\x01", 18);
// LF alone before the zero byte: it becomes CR LF, what follows the zero does not
const QByteArray other = QByteArray("Cudzy\n\0jego\nogon", 16);

class ZeroBytes : public testing::TestWithParam<ZeroByteCase>
{
protected:
    TempFolder folder;
    ViewerRig rig;
};

TEST_P(ZeroBytes, EveryWriteKeepsTheBytesFromTheZeroOn)
{
    folder.write("z.txt", GetParam().file);
    folder.write("other.txt", other);
    ASSERT_EQ(rig.start(folder.path()), QString());
    ASSERT_EQ(pick(rig, "z.txt"), QString());

    // Each case returns the errors of its steps joined together, so an empty string means that
    // none of them failed.
    EXPECT_EQ(GetParam().steps(rig, folder), QString());
    EXPECT_EQ(folder.read("z.txt"), GetParam().after);
    EXPECT_EQ(folder.read("other.txt"), GetParam().otherAfter.value_or(other));
    // Hidden files are listed as well, so a temporary copy left behind by a save would show.
    EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files | QDir::Hidden), (QStringList{"other.txt", "z.txt"}));
}

INSTANTIATE_TEST_SUITE_P(Cases, ZeroBytes,
    testing::Values(
        ZeroByteCase{"CloseWithoutAnEditLeavesTheFileAsItWas", shown + kept,
                     [](ViewerRig &rig, const TempFolder &) {
                         EXPECT_EQ(rig.Memo1.wholeText(), shown);
                         return closeProgram(rig);
                     },
                     shown + kept, std::nullopt},
        ZeroByteCase{"EverySaveOfAnEdit", shown + kept,
                     [](ViewerRig &rig, const TempFolder &folder) {
                         rig.Memo1.userEdits("Zero: " + shown);
                         QString errors = saveChanges(rig);
                         EXPECT_EQ(folder.read("z.txt"), "Zero: " + shown + kept);
                         // A second, shorter text checks that the kept bytes follow the new end of
                         // the text after the first save has already rewritten the file.
                         rig.Memo1.userEdits("Inny");
                         errors += saveChanges(rig);
                         EXPECT_EQ(folder.read("z.txt"), "Inny" + kept);
                         return errors + closeProgram(rig);
                     },
                     "Inny" + kept, std::nullopt},
        ZeroByteCase{"LineBreaksBeforeTheZeroBecomeCrLf", QByteArray("A\nB\0tail\n", 9),
                     [](ViewerRig &rig, const TempFolder &folder) {
                         // The file has LF alone, the pane shows CR LF, and the save writes what
                         // the pane shows. The LF after the zero byte stays as it was: 5 bytes of
                         // text and 6 kept ones make the 11 below.
                         EXPECT_EQ(rig.Memo1.wholeText(), QByteArray("A\r\nB"));
                         rig.Memo1.userEdits("A\r\nBC");
                         const QString errors = saveChanges(rig);
                         EXPECT_EQ(folder.read("z.txt"), QByteArray("A\r\nBC\0tail\n", 11));
                         // This edit is left for closeProgram to write, so both ways of saving are
                         // tried on the same kept bytes.
                         rig.Memo1.userEdits("D");
                         return errors + closeProgram(rig);
                     },
                     QByteArray("D\0tail\n", 7), std::nullopt},
        ZeroByteCase{"AppendingToAnotherFileAndToItsOwn", shown + kept,
                     [](ViewerRig &rig, const TempFolder &folder) {
                         // Selects "Pierwsza". In other.txt it goes before the zero byte: 7 bytes
                         // of "Cudzy" with CR LF, 10 of the excerpt with CR LF and 10 kept ones
                         // make the 27 expected.
                         rig.Memo1.userSelects(0, 8);
                         QString errors = appendExcerptTo(rig, folder.file("other.txt"));
                         // Selects "Druga" and appends it to the file being shown. The text there
                         // has no line break at its end, so one goes before the excerpt and none
                         // after it.
                         rig.Memo1.userSelects(10, 15);
                         errors += appendExcerptTo(rig, folder.file("z.txt"));
                         EXPECT_EQ(folder.read("z.txt"), shown + "\r\nDruga" + kept);
                         // The new text lacks the appended "Druga", yet the file must still have
                         // it after closing: the edit replaces only the part that was shown, and
                         // the appended line stays between it and the zero byte.
                         rig.Memo1.userEdits("Nowa " + shown);
                         return errors + closeProgram(rig);
                     },
                     "Nowa " + shown + "\r\nDruga" + kept, QByteArray("Cudzy\r\nPierwsza\r\n\0jego\nogon", 27)},
        ZeroByteCase{"AFileThatStartsWithZeroShowsNothingAndIsNotEmptied", kept,
                     [](ViewerRig &rig, const TempFolder &) {
                         // An empty pane here does not mean an empty file. Closing without an edit
                         // must leave all 18 bytes in place.
                         EXPECT_TRUE(rig.Memo1.isEmpty());
                         const QString errors = closeProgram(rig);
                         EXPECT_EQ(rig.application.requests, 1);
                         return errors;
                     },
                     kept, std::nullopt},
        ZeroByteCase{"TextTypedIntoAFileThatStartsWithZeroGoesBeforeIt", kept,
                     [](ViewerRig &rig, const TempFolder &) {
                         // The part before the zero is empty, so the typed text is put in front of
                         // the kept bytes and replaces none of them.
                         rig.Memo1.userEdits("Wpisane");
                         return saveChanges(rig);
                     },
                     "Wpisane" + kept, std::nullopt}),
    [](const testing::TestParamInfo<ZeroByteCase> &info) { return info.param.name; });

} // namespace
