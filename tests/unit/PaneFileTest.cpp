/*
 * Checks what loading a pane from disk and saving it back do to text, lines, permission bits,
 * links and bytes the pane does not show, on real files in a temporary folder made for each test.
 * Data runs from a file through PaneFile into a TextModel, may be edited there, and goes back
 * through a save; the results are then read straight from disk. Saves that fail are provoked by
 * targets that cannot be written and by a lowered file size limit, which is process-wide and is
 * put back at the end of its scope. Loads are observed through a counter of bytes read that can
 * also cut reads short. Several checks depend on order: the folder's state is taken before the
 * operation, and a file has to be loaded before its hidden tail or another program's change can be
 * recognised.
 */
#include "support/Failure.h"
#include "support/FaultyCalls.h"
#include "support/NotRunHere.h"
#include "support/QtPrinters.h"
#include "support/TempFolder.h"
#include "text/disk/DurableWriter.h"
#include "text/model/PaneFile.h"
#include "text/model/TextModel.h"
#include "text/rules/PaneCapacity.h"
#include "text/rules/TextRules.h"
#include "viewer/ProgramEdits.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

#include <csignal>
#include <functional>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

mode_t permissionsOf(const QString &path)
{
    // Zeroed first, so that a path stat cannot read gives 0 and not leftover stack bytes.
    struct stat st {};
    ::stat(QFile::encodeName(path).constData(), &st);
    // The mask drops the file type and keeps the setuid, setgid and sticky bits beside the nine
    // permission bits.
    return st.st_mode & 07777;
}

QStringList entriesOf(const TempFolder &folder)
{
    // Hidden and System are needed to catch leftovers: without them a temporary file whose name
    // starts with a dot, a FIFO or a dangling link would be missing from the list.
    return QDir(folder.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System);
}

// A large file's bytes as a person can compare them: its size, its first
// bytes and a digest of them all.
std::string summary(const QByteArray &bytes)
{
    return std::to_string(bytes.size()) + " bytes, starting " + bytes.left(24).toHex(' ').toStdString() + ", sha1 "
        + QCryptographicHash::hash(bytes, QCryptographicHash::Sha1).toHex().toStdString();
}

// Growing a file by resize fills it with zero bytes without writing them, so a very large file
// costs little time and disk space.
void makeSparse(const QString &path, qint64 size)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    ASSERT_TRUE(file.resize(size));
}

// Files may grow to at most bytes while it lives, as on a nearly full disk.
class FileSizeLimit
{
public:
    // Past the limit the system sends SIGXFSZ, which by default ends the process. With the signal
    // ignored the write fails with an error instead, as the code under test would see on a full
    // disk. The signal is therefore ignored before the limit drops.
    explicit FileSizeLimit(rlim_t bytes)
    {
        ::getrlimit(RLIMIT_FSIZE, &former_);
        formerSignal_ = std::signal(SIGXFSZ, SIG_IGN);
        rlimit limited = former_;
        // Lowers the soft limit and leaves the hard one, since a process without privileges may
        // raise its soft limit again up to the hard one but cannot raise the hard one.
        limited.rlim_cur = bytes;
        ::setrlimit(RLIMIT_FSIZE, &limited);
    }
    // Undone in reverse order: the limit goes up before the signal gets its former handler back,
    // so no write can meet the low limit with the signal active.
    ~FileSizeLimit()
    {
        ::setrlimit(RLIMIT_FSIZE, &former_);
        std::signal(SIGXFSZ, formerSignal_);
    }
    // A copy would restore the limit when it died, while the first object still relied on it.
    FileSizeLimit(const FileSizeLimit &) = delete;
    FileSizeLimit &operator=(const FileSizeLimit &) = delete;

private:
    rlimit former_{};
    // The handler std::signal returned when the signal was set to be ignored; the destructor hands
    // it back.
    void (*formerSignal_)(int);
};

struct RoundTripCase
{
    const char *name;
    QByteArray file;
    // What the file must hold after one load and one save with no edit in between; it differs from
    // file where line ends are not CR LF.
    QByteArray saved;
};

class SaveAfterLoad : public testing::TestWithParam<RoundTripCase>
{
};

TEST_P(SaveAfterLoad, WritesThePaneTextBackToItsFile)
{
    const TempFolder folder;
    const QString path = folder.write(QStringLiteral("text.txt"), GetParam().file);
    TextModel pane;
    PaneFile file(pane);
    file.load(path);
    file.save(path);
    EXPECT_EQ(folder.read(QStringLiteral("text.txt")), GetParam().saved);
}

// The byte order mark stands in a literal of its own because a hex escape takes as many hex digits
// as follow, and the A after it would be read as part of the escape. Lone LF and lone CR both come
// back as CR LF, so "A\rB", 3 bytes, is saved as 4. The bytes above 0x7F in the first case are not
// valid UTF-8 and must still pass unchanged.
INSTANTIATE_TEST_SUITE_P(Files, SaveAfterLoad,
    testing::Values(
        RoundTripCase{"CrLfByteForByte", "Ala\r\nma \xB3\xF3\xBF\xEAka\r\n\r\nkoniec", "Ala\r\nma \xB3\xF3\xBF\xEAka\r\n\r\nkoniec"},
        RoundTripCase{"FinalCrLfKept", "A\r\nB\r\n", "A\r\nB\r\n"},
        RoundTripCase{"ByteOrderMarkKept", "\xEF\xBB\xBF" "A\r\n", "\xEF\xBB\xBF" "A\r\n"},
        RoundTripCase{"LfOnlyBecomesCrLf", "A\nB\n", "A\r\nB\r\n"},
        RoundTripCase{"CrOnlyBecomesCrLf", "A\rB", "A\r\nB"},
        RoundTripCase{"EmptyStaysEmpty", "", ""}),
    [](const testing::TestParamInfo<RoundTripCase> &info) { return info.param.name; });

// Nothing is loaded first: an untouched pane must empty a file that has content and must also
// create one that is missing.
TEST(SaveRule, EmptyPaneGivesFileOfZeroBytes)
{
    const TempFolder folder;
    const QString path = folder.write(QStringLiteral("full.txt"), "former text");
    TextModel pane;
    PaneFile file(pane);
    file.save(path);
    file.save(folder.file(QStringLiteral("new.txt")));
    EXPECT_EQ(QFileInfo(path).size(), 0);
    EXPECT_TRUE(QFileInfo::exists(folder.file(QStringLiteral("new.txt"))));
    EXPECT_EQ(QFileInfo(folder.file(QStringLiteral("new.txt"))).size(), 0);
}

TEST(SaveRule, KeepsTheFilesPermissionBits)
{
    const TempFolder folder;
    // The modes differ from one another in the group's and others' bits, so a save that gave a
    // fixed mode could not pass for all three. 0200 has a write bit but no read bit, so the save
    // may not depend on reading the target.
    for (const mode_t mode : {mode_t(0640), mode_t(0604), mode_t(0200)}) {
        const QString path = folder.write(QStringLiteral("kept.txt"), "former");
        ASSERT_EQ(::chmod(QFile::encodeName(path).constData(), mode), 0);
        TextModel pane;
        PaneFile file(pane);
        pasteText(pane, "new");
        file.save(path);
        // Checked before the chmod below, which opens the file to reading so that the 0200 case
        // can be read back and the next pass can write it again.
        EXPECT_EQ(permissionsOf(path), mode) << std::oct << mode;
        ::chmod(QFile::encodeName(path).constData(), 0600);
        EXPECT_EQ(folder.read(QStringLiteral("kept.txt")), QByteArray("new"));
    }
}

// The new content is a new file: root saving another user's file must not
// take it over, or its owner could no longer write it.
TEST(SaveRule, KeepsTheFilesOwner)
{
    if (::geteuid() != 0)
        NOT_RUN_HERE("only root can give a file to another owner");
    const TempFolder folder;
    const QString path = folder.write(QStringLiteral("theirs.txt"), "former");
    // chown takes bare numbers, so no account with this id has to exist on the machine.
    ASSERT_EQ(::chown(QFile::encodeName(path).constData(), 4321, 4321), 0);
    TextModel pane;
    PaneFile file(pane);
    pasteText(pane, "new");
    file.save(path);
    struct stat st;
    ASSERT_EQ(::stat(QFile::encodeName(path).constData(), &st), 0);
    EXPECT_EQ(st.st_uid, uid_t(4321));
    EXPECT_EQ(st.st_gid, gid_t(4321));
}

TEST(SaveRule, ThroughSymlinkWritesTheTargetAndKeepsTheLink)
{
    const TempFolder folder;
    const QString target = folder.write(QStringLiteral("target.txt"), "former");
    const QString link = folder.file(QStringLiteral("link.txt"));
    ASSERT_TRUE(QFile::link(target, link));
    TextModel pane;
    PaneFile file(pane);
    pasteText(pane, "new");
    file.save(link);
    // A new file renamed onto the link's own name would leave a regular file here and the former
    // text in the target.
    EXPECT_TRUE(QFileInfo(link).isSymLink());
    EXPECT_EQ(folder.read(QStringLiteral("target.txt")), QByteArray("new"));
}

struct RefusedSaveCase
{
    const char *name;
    // makes the target in the folder and returns its path
    std::function<QString(const TempFolder &)> target;
};

class RefusedSave : public testing::TestWithParam<RefusedSaveCase>
{
};

TEST_P(RefusedSave, FailsWithCannotCreateAndChangesNothing)
{
    const TempFolder folder;
    const QString path = GetParam().target(folder);
    // This and the two values below are taken after the target is made and before the save, so
    // that they describe the folder the save finds.
    const bool existed = QFileInfo(path).exists();
    const QStringList entries = entriesOf(folder);
    // Only a regular file is read: opening the FIFO would wait for a writer and hang the test.
    const QByteArray former = QFileInfo(path).isFile() ? folder.read(QFileInfo(path).fileName()) : QByteArray();
    TextModel pane;
    PaneFile file(pane);
    pasteText(pane, "new");
    // The message ends with the path as it was passed in: for the symlink case the link's name,
    // not its target's, and for the empty path nothing after the space.
    EXPECT_EQ(failureOf([&] { file.save(path); }), QStringLiteral("EFCreateError: Cannot create file ") + path);
    EXPECT_EQ(QFileInfo(path).exists(), existed);
    if (QFileInfo(path).isFile()) {
        EXPECT_EQ(folder.read(QFileInfo(path).fileName()), former);
    }
    EXPECT_EQ(pane.wholeText(), QByteArray("new"));
    // nothing is left behind, such as a half-written temporary file
    EXPECT_EQ(entriesOf(folder), entries);
}

// The targets fail for different reasons: no write permission, directly or behind a link, no
// folder to hold the file, no name at all, and something at the path that is not a regular file.
// The FIFO has write bits, so its kind must be the ground for refusing it.
INSTANTIATE_TEST_SUITE_P(Targets, RefusedSave,
    testing::Values(
        // no write bit means read-only, for root as well
        RefusedSaveCase{"ReadOnlyFile", [](const TempFolder &f) {
            const QString path = f.write(QStringLiteral("ro.txt"), "former");
            ::chmod(QFile::encodeName(path).constData(), 0444);
            return path;
        }},
        RefusedSaveCase{"ReadOnlyThroughSymlink", [](const TempFolder &f) {
            const QString path = f.write(QStringLiteral("ro.txt"), "former");
            ::chmod(QFile::encodeName(path).constData(), 0444);
            QFile::link(path, f.file(QStringLiteral("link.txt")));
            return f.file(QStringLiteral("link.txt"));
        }},
        RefusedSaveCase{"MissingFolder", [](const TempFolder &f) { return f.file(QStringLiteral("gone/new.txt")); }},
        RefusedSaveCase{"EmptyPath", [](const TempFolder &) { return QString(); }},
        RefusedSaveCase{"Folder", [](const TempFolder &f) {
            QDir(f.path()).mkdir(QStringLiteral("dir.txt"));
            return f.file(QStringLiteral("dir.txt"));
        }},
        RefusedSaveCase{"Fifo", [](const TempFolder &f) {
            const QString path = f.file(QStringLiteral("pipe.txt"));
            ::mkfifo(QFile::encodeName(path).constData(), 0644);
            return path;
        }}),
    [](const testing::TestParamInfo<RefusedSaveCase> &info) { return info.param.name; });

// The pane holds 65536 bytes and the limit is 4096, so the file can be created and begun but not
// finished. That sets this apart from the refused targets, where creation fails, and it gives the
// other error class.
TEST(SaveRule, WriteThatFailsPartWayKeepsTheFormerContent)
{
    const TempFolder folder;
    const QString path = folder.write(QStringLiteral("text.txt"), "former");
    TextModel pane;
    PaneFile file(pane);
    pasteText(pane, QByteArray(64 * 1024, 'x'));
    {
        const FileSizeLimit nearlyFullDisk(4096);
        EXPECT_EQ(failureOf([&] { file.save(path); }), QStringLiteral("EWriteError: Stream write error"));
    }
    EXPECT_EQ(folder.read(QStringLiteral("text.txt")), QByteArray("former"));
    // A partly written temporary file would show as a second entry.
    EXPECT_EQ(entriesOf(folder), QStringList{QStringLiteral("text.txt")});
}

struct RefusedLoadCase
{
    const char *name;
    std::function<QString(const TempFolder &)> source;
};

class RefusedLoad : public testing::TestWithParam<RefusedLoadCase>
{
};

// A FIFO must be refused at once: reading one would wait for a writer.
TEST_P(RefusedLoad, FailsWithCannotOpenAndLeavesThePane)
{
    const TempFolder folder;
    const QString path = GetParam().source(folder);
    TextModel pane;
    PaneFile file(pane);
    // The pane gets text before the load, so a load that cleared it before finding that the path
    // cannot be opened would be caught.
    pasteText(pane, "kept");
    EXPECT_EQ(failureOf([&] { file.load(path); }), QStringLiteral("EFOpenError: Cannot open file ") + path);
    EXPECT_EQ(pane.wholeText(), QByteArray("kept"));
}

// A dangling link is itself present in the folder, but opening it follows it to a name that is not
// there. The error must still carry the link's path.
INSTANTIATE_TEST_SUITE_P(Sources, RefusedLoad,
    testing::Values(
        RefusedLoadCase{"MissingFile", [](const TempFolder &f) { return f.file(QStringLiteral("missing.txt")); }},
        RefusedLoadCase{"EmptyPath", [](const TempFolder &) { return QString(); }},
        RefusedLoadCase{"Folder", [](const TempFolder &f) {
            QDir(f.path()).mkdir(QStringLiteral("dir.txt"));
            return f.file(QStringLiteral("dir.txt"));
        }},
        RefusedLoadCase{"Fifo", [](const TempFolder &f) {
            const QString path = f.file(QStringLiteral("pipe.txt"));
            ::mkfifo(QFile::encodeName(path).constData(), 0644);
            return path;
        }},
        RefusedLoadCase{"DanglingSymlink", [](const TempFolder &f) {
            QFile::link(f.file(QStringLiteral("nowhere.txt")), f.file(QStringLiteral("link.txt")));
            return f.file(QStringLiteral("link.txt"));
        }}),
    [](const testing::TestParamInfo<RefusedLoadCase> &info) { return info.param.name; });

TEST(LoadRule, FileLargerThanItsFirstReadWhoseTextEndsThereLoadsAndKeepsEveryByte)
{
    const TempFolder folder;
    // The length is passed because the constructor would otherwise stop at the zero byte. That
    // byte is at offset 7, after "Tekst", the LF and the A.
    const QString path = folder.write(QStringLiteral("huge.txt"), QByteArray("Tekst\nA\0ogon", 13));
    ASSERT_TRUE(QFile::resize(path, PaneFile::firstRead + 1024 * 1024));
    {
        QFile end(path);
        ASSERT_TRUE(end.open(QIODevice::Append));
        // Marks the far end, past the first read, so that a save that dropped or shortened the
        // tail would change both size and digest.
        ASSERT_EQ(end.write("koniec"), 6);
    }
    // The bytes from the zero on, which the pane does not show and both saves must carry over
    // unchanged.
    const QByteArray fromZero = folder.read(QStringLiteral("huge.txt")).mid(7);
    TextModel pane;
    PaneFile file(pane);
    {
        const FaultyCalls calls;
        file.load(path);
        // The text ends within the first read, so the load must not go through the remaining
        // megabyte; one byte beyond the first read is allowed.
        EXPECT_LE(calls.bytesRead, PaneFile::firstRead + 1);
    }
    EXPECT_EQ(pane.wholeText(), QByteArray("Tekst\r\nA"));

    // The first save moves the zero byte from offset 7 to 13: 5 bytes of "Nowy " and one CR. The
    // second save has to find the tail in its new place, which is why a single save would not
    // prove enough.
    pasteText(pane, "Nowy ");
    file.save(path);
    EXPECT_EQ(summary(folder.read(QStringLiteral("huge.txt"))), summary("Nowy Tekst\r\nA" + fromZero));
    // and so does every later one
    pasteText(pane, "i jeszcze ");
    file.save(path);
    EXPECT_EQ(summary(folder.read(QStringLiteral("huge.txt"))), summary("Nowy i jeszcze Tekst\r\nA" + fromZero));
}

// The load indexes the bytes as they arrive: however the reads cut them,
// between a CR and its LF, at a zero byte or by one, the pane holds the
// text and the lines the load rule gives the file read whole.
TEST(LoadRule, ReadInPiecesOfAnySizeGivesTheTextAndLinesOfTheWholeFile)
{
    const QByteArray joke = QByteArray("Przychodzi baba do lekarza,\r\na lekarz też baba.\r\n").repeated(3);
    // Lengths are given where a literal holds a zero byte. In the case cut at 47, the CR is byte
    // 48, so pieces of 16 end on it and the zero byte opens the next: a CR held back to wait for
    // its LF meets the end of the text instead.
    const QByteArray files[] = {
        joke,
        joke + "bez końca",
        QByteArray("\r\n").repeated(40),
        // an LF just where the reading 64 bytes at a time stops
        QByteArray(63, 'a') + "\r\nb",
        QByteArray("\nna początku LF\r\n") + joke,
        joke + "samo LF\nsamo CR\r" + joke,
        joke + QByteArray("zero\0ogon\r\n", 11) + joke,
        joke.left(47) + QByteArray("\r\0po CR", 7),
        QByteArray("\0", 1) + joke,
        joke.left(40) + QByteArray("\n\0", 2),
        {},
    };
    for (const QByteArray &bytes : files) {
        const TempFolder folder;
        const QString path = folder.write(QStringLiteral("t.txt"), bytes);
        const QByteArray text = toPaneText(QByteArrayView(bytes)).text;
        // the lines as the text has them
        std::vector<std::pair<qsizetype, qsizetype>> lines;
        // Builds the expected lines from the converted text alone. "A\r\nB\r\n" gives (0,1), (3,1)
        // and (6,0): a final CR LF opens an empty last line, and empty text is one line of length
        // 0.
        for (qsizetype start = 0;;) {
            const qsizetype end = text.indexOf("\r\n", start);
            lines.emplace_back(start, (end < 0 ? text.size() : end) - start);
            if (end < 0)
                break;
            start = end + 2;
        }
        // One byte at a time splits each CR LF; the sizes around 16 and 64 put the cuts just
        // before, on and after those boundaries. 4096 is longer than any of these files, so it
        // leaves them uncut.
        for (const size_t piece : {1, 2, 3, 16, 17, 63, 64, 65, 4096}) {
            SCOPED_TRACE(testing::Message() << bytes.left(20).toHex(' ').toStdString() << "…, pieces of " << piece);
            TextModel pane;
            PaneFile file(pane);
            {
                FaultyCalls calls;
                calls.readsAtMost = piece;
                file.load(path);
                // The count equals the file's size even where a zero byte ends the text early, so
                // no byte is skipped or read twice.
                EXPECT_EQ(calls.bytesRead, bytes.size());
            }
            ASSERT_EQ(pane.wholeText(), text);
            ASSERT_EQ(pane.lineCount(), qsizetype(lines.size()));
            for (qsizetype line = 0; line < pane.lineCount(); ++line) {
                ASSERT_EQ(pane.lineStart(line), lines[size_t(line)].first) << "line " << line;
                ASSERT_EQ(pane.lineLength(line), lines[size_t(line)].second) << "line " << line;
            }
        }
    }
}

// A file that reads on past its first read is read once, not again from
// its start.
TEST(LoadRule, FileLargerThanItsFirstReadIsReadOnce)
{
    const TempFolder folder;
    const QByteArray line = QByteArray("wyraz ").repeated(40) + "\r\n";
    // A line is 242 bytes. The division rounds down, and the 1000 extra lines take the file well
    // past the first read.
    const QByteArray text = line.repeated(PaneFile::firstRead / line.size() + 1000);
    const QString path = folder.write(QStringLiteral("long.txt"), text);
    TextModel pane;
    PaneFile file(pane);
    {
        const FaultyCalls calls;
        file.load(path);
        EXPECT_EQ(calls.bytesRead, text.size());
    }
    EXPECT_EQ(pane.size(), text.size());
    // One more than the lines written, 1001 and not 1000, because the last CR LF is followed by an
    // empty line.
    EXPECT_EQ(pane.lineCount(), PaneFile::firstRead / line.size() + 1001);
    EXPECT_FALSE(file.changedOnDisk(path));
}

// The boundary itself: the file is as long as the first read and its first byte is zero, so the
// text is empty. The load counts as a success and must replace the former text, unlike a refused
// one.
TEST(LoadRule, FileOfExactlyFirstReadZeroBytesLoadsEmpty)
{
    const TempFolder folder;
    const QString path = folder.file(QStringLiteral("full.txt"));
    makeSparse(path, PaneFile::firstRead);
    TextModel pane;
    PaneFile file(pane);
    pasteText(pane, "former");
    EXPECT_EQ(failureOf([&] { file.load(path); }), QString());
    EXPECT_TRUE(pane.isEmpty());
}

// The most characters a pane holds, in more bytes, since each CR LF counts
// one character: the text loads whole. One more is refused (the fault suite).
TEST(LoadRuleOnGigabytes, TextOfTheMostCharactersAPaneHoldsLoads)
{
    const TempFolder folder;
    // A row of 1023 letters and its CR LF counts 1024 characters in 1025 bytes, and the last CR LF
    // is cut off. With a limit of 2047 this would make 2047 / 1024 + 1 = 2 rows, so 2 * 1024 - 1 =
    // 2047 characters in 2048 bytes.
    const QByteArray text = (QByteArray(1023, 'x') + "\r\n").repeated(mostPaneCharacters / 1024 + 1).chopped(2);
    const QString path = folder.write(QStringLiteral("most.txt"), text);
    TextModel pane;
    PaneFile file(pane);
    EXPECT_EQ(failureOf([&] { file.load(path); }), QString());
    EXPECT_EQ(pane.wholeText().size(), text.size());
}

TEST(ZeroByte, SavedToItsOwnFileTheBytesFromTheZeroOnAreKept)
{
    const TempFolder folder;
    const QString path = folder.write(QStringLiteral("zero.txt"), QByteArray("A\nB\0tail\nwith\0zeros", 19));
    TextModel pane;
    PaneFile file(pane);
    file.load(path);
    EXPECT_EQ(pane.wholeText(), QByteArray("A\r\nB"));

    // Another file gets the shown text without the tail. Saving there must not make the pane
    // forget its own file, as the next save, back to the first path, still has to keep the tail.
    file.save(folder.file(QStringLiteral("other.txt")));
    EXPECT_EQ(folder.read(QStringLiteral("other.txt")), QByteArray("A\r\nB"));

    appendLine(pane, "C");
    file.save(path);
    // 7 bytes of text and the 16 from the zero on make 23. The LF inside the tail stays a lone LF:
    // line ends are converted in the text only.
    EXPECT_EQ(folder.read(QStringLiteral("zero.txt")), QByteArray("A\r\nB\r\nC\0tail\nwith\0zeros", 23));
}

// A name of the pane's file, and what another program does to that file.
struct ShownFileCase
{
    const char *name;
    // returns the name, given the folder and the path the pane was loaded from
    QString (*nameOf)(const TempFolder &, const QString &shown);
    void (*change)(const QString &shown);
};

// Found by GoogleTest through the struct's namespace; without it a failure would print the struct
// as raw bytes.
void PrintTo(const ShownFileCase &c, std::ostream *out)
{
    *out << c.name;
}

// Writes into the existing file instead of replacing it, so the change is visible through hard and
// symbolic links alike. The added bytes land after the zero byte, where the pane's text does not
// reach.
void appendInPlace(const QString &path)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::Append));
    ASSERT_EQ(file.write("dopisek"), 7);
}

class ShownFile : public testing::TestWithParam<ShownFileCase>
{
};

// Every question of whether a name is the pane's file gets one answer: the
// other program's change shows through that name, and a save there keeps
// the bytes the pane does not show.
TEST_P(ShownFile, IsTheFileByEveryNameOfIt)
{
    const TempFolder folder;
    const QString shown = folder.write(QStringLiteral("a.txt"), QByteArray("A\r\nB\0ogon", 9));
    TextModel pane;
    PaneFile file(pane);
    file.load(shown);
    const QString name = GetParam().nameOf(folder, shown);
    // Asked before the change too, so that the later yes can be put down to the other program. A
    // link that could not be made comes here as an empty name.
    ASSERT_FALSE(file.wouldUndoAnotherProgram(name));
    // A failed ASSERT inside the change returns from that function alone; this wrapper ends the
    // test as well.
    ASSERT_NO_FATAL_FAILURE(GetParam().change(shown));

    EXPECT_TRUE(file.wouldUndoAnotherProgram(name));
    appendLine(pane, "C");
    // The same question on the same name now answers no, though the disk has not changed since the
    // yes; the order of these calls is part of what is tested.
    EXPECT_FALSE(file.wouldUndoAnotherProgram(name));
    file.save(name);
    QFile saved(name);
    ASSERT_TRUE(saved.open(QIODevice::ReadOnly));
    // The tail is the one the file had when it was loaded: the other program's "dopisek" is not in
    // it, and it is written even where the file had been removed.
    EXPECT_EQ(saved.readAll(), QByteArray("A\r\nB\r\nC\0ogon", 12));
}

// No single way of comparing suits all the names. A hard link is a separate path that resolves to
// itself, so only the file's identity on disk ties it to the first name, while a removed file has
// no identity left to compare and its name must decide.
INSTANTIATE_TEST_SUITE_P(Names, ShownFile,
    testing::Values(
        ShownFileCase{"ItsName", [](const TempFolder &, const QString &shown) { return shown; }, appendInPlace},
        ShownFileCase{"ItsNameOnceRemoved", [](const TempFolder &, const QString &shown) { return shown; },
                      [](const QString &shown) { ASSERT_TRUE(QFile::remove(shown)); }},
        ShownFileCase{"AHardLink",
                      [](const TempFolder &folder, const QString &shown) {
                          const QString link = folder.file(QStringLiteral("b.txt"));
                          return ::link(QFile::encodeName(shown).constData(), QFile::encodeName(link).constData()) == 0 ? link : QString();
                      },
                      appendInPlace},
        ShownFileCase{"ASymbolicLink",
                      [](const TempFolder &folder, const QString &shown) {
                          const QString link = folder.file(QStringLiteral("c.txt"));
                          return QFile::link(shown, link) ? link : QString();
                      },
                      appendInPlace},
        ShownFileCase{"ItsFolderNamedAnotherWay",
                      [](const TempFolder &folder, const QString &) {
                          return folder.path() + QStringLiteral("/./a.txt");
                      },
                      appendInPlace}),
    [](const testing::TestParamInfo<ShownFileCase> &info) { return info.param.name; });

TEST(NewFile, HoldsExactlyTheBytes)
{
    const TempFolder folder;
    EXPECT_TRUE(DurableWriter::create(folder.file(QStringLiteral("new.txt")), "excerpt\r\n"));
    EXPECT_EQ(folder.read(QStringLiteral("new.txt")), QByteArray("excerpt\r\n"));
}

// A dangling link counts as something there, although a plain check for existence follows it and
// finds nothing. Writing through it would create the file it points to. An occupied name is
// answered with false, not with an exception.
TEST(NewFile, RefusesAnythingAlreadyThereAndWritesNothing)
{
    const TempFolder folder;
    const QString existing = folder.write(QStringLiteral("existing.txt"), "former");
    const QString dangling = folder.file(QStringLiteral("dangling.txt"));
    const QString nowhere = folder.file(QStringLiteral("nowhere.txt"));
    ASSERT_TRUE(QFile::link(nowhere, dangling));

    EXPECT_FALSE(DurableWriter::create(existing, "excerpt"));
    EXPECT_EQ(folder.read(QStringLiteral("existing.txt")), QByteArray("former"));
    EXPECT_FALSE(DurableWriter::create(dangling, "excerpt"));
    EXPECT_FALSE(QFileInfo::exists(nowhere));
    EXPECT_TRUE(QFileInfo(dangling).isSymLink());
}

// Unlike an occupied name, a path that cannot be created and a write that breaks off are reported
// by exceptions. The last case does create a file before the limit of 4096 stops its 65536 bytes,
// so it must be removed again.
TEST(NewFile, FailuresLeaveNoFileBehind)
{
    const TempFolder folder;
    const QByteArray bytes(64 * 1024, 'x');
    const QString missingFolder = folder.file(QStringLiteral("gone/new.txt"));
    EXPECT_EQ(failureOf([&] { DurableWriter::create(missingFolder, bytes); }), QStringLiteral("EFCreateError: Cannot create file ") + missingFolder);
    EXPECT_EQ(failureOf([&] { DurableWriter::create(QString(), bytes); }), QStringLiteral("EFCreateError: Cannot create file "));
    {
        const FileSizeLimit nearlyFullDisk(4096);
        EXPECT_EQ(failureOf([&] { DurableWriter::create(folder.file(QStringLiteral("new.txt")), bytes); }),
                  QStringLiteral("EWriteError: Stream write error"));
    }
    // Also shows that the missing folder "gone" was not made on the way.
    EXPECT_TRUE(entriesOf(folder).isEmpty());
}

} // namespace
