/*
 * Checks the file list of one folder: which names it takes, their order, the paths it builds and
 * the signals it raises. applyFolderPath enters a folder and fills the list, reread fills it
 * again, and choose selects an entry by index. The fixture writes click and change with the
 * selected path into one log, so a test can compare both the order of the signals and the state
 * seen by their handlers. Real files, links and folders are used, since the outcome depends on
 * what the system reports.
 */
#include "folder/FolderCatalogue.h"
#include "folder/InOutError.h"
#include "text/rules/FileName.h"
#include "support/CommandFakes.h"
#include "support/Failure.h"
#include "support/NotRunHere.h"
#include "support/QtPrinters.h"
#include "support/RawNamedFiles.h"
#include "support/TempFolder.h"
#include "support/ViewerRig.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QScopeGuard>
#include <QTemporaryFile>

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

class FolderCatalogueTest : public testing::Test
{
protected:
    // The path is read inside each handler, so the log also proves that the selection is already
    // in place when the signal is raised. With nothing selected the entry is "change " with a
    // trailing space.
    FolderCatalogueTest()
    {
        QObject::connect(&catalogue, &FolderCatalogue::click, [this] { log.append(QStringLiteral("click ") + catalogue.selectedPath()); });
        QObject::connect(&catalogue, &FolderCatalogue::change, [this] { log.append(QStringLiteral("change ") + catalogue.selectedPath()); });
    }

    void touch(const QString &name) const { folder.write(name, "text"); }
    QString folderPath() const { return canonicalFolder; }
    QString pathOf(const QString &name) const { return folderPath() + QLatin1Char('/') + name; }

    // Clears the log afterwards, so that the change raised by the first filling does not mix with
    // what the test itself causes.
    void open()
    {
        catalogue.applyFolderPath(folder.path() + QLatin1Char('/'));
        log.clear();
    }

    // Finds the first entry of that name, so it suits only lists where the name is present and
    // shown once.
    void choose(const QString &name) { catalogue.choose(int(catalogue.entries().indexOf(name))); }

    // Declared first and so destroyed last: applyFolderPath changes the current folder of the
    // whole process, which other tests share.
    CurrentFolderGuard currentFolder;
    TempFolder folder;
    // the form the system reports, also once the folder is gone
    const QString canonicalFolder = QFileInfo(folder.path()).canonicalFilePath();
    // A fixed locale keeps the expected order independent of the environment.
    FolderCatalogue catalogue{QStringLiteral("*.txt"), QLocale(QLocale::English)};
    QStringList log;
};

TEST_F(FolderCatalogueTest, ListsVisiblePlainFilesWhoseNameMatches)
{
    // The last four must be left out: hidden, another ending, the pattern only in the middle, and
    // no dot before "txt". The capitals show that matching ignores case.
    for (const char *name : {"a.txt", "UPPER.TXT", "Mixed.Txt", ".hidden.txt", "notes.md", "a.txt.bak", "txt"})
        touch(QString::fromLatin1(name));
    chmod(QFile::encodeName(folder.write(QStringLiteral("ro.txt"), "text")).constData(), 0444);
    QDir(folder.path()).mkdir(QStringLiteral("dir.txt"));
    // A link counts as what it leads to: this one reaches a plain file and is listed, while the
    // next three reach a folder, nothing, and themselves, and are not.
    QFile::link(folder.file(QStringLiteral("a.txt")), folder.file(QStringLiteral("link.txt")));
    QFile::link(folder.file(QStringLiteral("dir.txt")), folder.file(QStringLiteral("dirlink.txt")));
    QFile::link(folder.file(QStringLiteral("nowhere.txt")), folder.file(QStringLiteral("dangling.txt")));
    QFile::link(folder.file(QStringLiteral("loop.txt")), folder.file(QStringLiteral("loop.txt")));
    // A pipe matches the pattern but is no plain file.
    ASSERT_EQ(::mkfifo(QFile::encodeName(folder.file(QStringLiteral("pipe.txt"))).constData(), 0644), 0);
    open();

    EXPECT_EQ(catalogue.entries(), (QStringList{QStringLiteral("a.txt"), QStringLiteral("link.txt"), QStringLiteral("Mixed.Txt"),
                                                QStringLiteral("ro.txt"), QStringLiteral("UPPER.TXT")}));
}

TEST_F(FolderCatalogueTest, OrdersNamesAlphabeticallyIgnoringCase)
{
    // Plain byte order would put A2.txt and B.txt before a.txt.
    for (const char *name : {"B.txt", "c.txt", "a.txt", "A2.txt"})
        touch(QString::fromLatin1(name));
    // the program's own locale, whatever the environment gives it
    FolderCatalogue inUsersLocale;
    inUsersLocale.applyFolderPath(folder.path() + QLatin1Char('/'));
    EXPECT_EQ(inUsersLocale.entries(), (QStringList{QStringLiteral("a.txt"), QStringLiteral("A2.txt"), QStringLiteral("B.txt"), QStringLiteral("c.txt")}));
}

TEST_F(FolderCatalogueTest, PutsPolishLettersInTheirPolishPlaces)
{
    // Each marked letter follows its plain one, and ź comes before ż: "źródło" precedes "żaba"
    // although r comes after a, because the first letter decides.
    const QStringList sorted{QStringLiteral("a.txt"), QStringLiteral("ćma.txt"), QStringLiteral("lody.txt"), QStringLiteral("łódź.txt"),
                             QStringLiteral("zebra.txt"), QStringLiteral("źródło.txt"), QStringLiteral("żaba.txt")};
    for (const QString &name : sorted)
        touch(name);
    FolderCatalogue polish(QStringLiteral("*.txt"), QLocale(QStringLiteral("pl_PL")));
    polish.applyFolderPath(folder.path() + QLatin1Char('/'));
    EXPECT_EQ(polish.entries(), sorted);
}

TEST_F(FolderCatalogueTest, FolderBecomesTheCurrentFolderAndPathsAreBuiltFromIt)
{
    touch(QStringLiteral("jokes.txt"));
    // Makes sure that the current folder checked below was set by applyFolderPath.
    QDir::setCurrent(QDir::rootPath());
    catalogue.applyFolderPath(folder.path() + QLatin1Char('/'));

    EXPECT_EQ(catalogue.folder(), folderPath());
    EXPECT_EQ(QDir::currentPath(), folderPath());
    EXPECT_EQ(catalogue.selectedPath(), QString());
    choose(QStringLiteral("jokes.txt"));
    EXPECT_EQ(catalogue.selectedPath(), pathOf(QStringLiteral("jokes.txt")));

    // the list keeps its folder whatever moves the current folder meanwhile
    QDir::setCurrent(QDir::rootPath());
    EXPECT_EQ(catalogue.selectedPath(), pathOf(QStringLiteral("jokes.txt")));
    // a file removed since the filling is still listed and still gives its path
    QFile::remove(folder.file(QStringLiteral("jokes.txt")));
    EXPECT_EQ(catalogue.entries(), QStringList{QStringLiteral("jokes.txt")});
    EXPECT_EQ(catalogue.selectedPath(), pathOf(QStringLiteral("jokes.txt")));
}

TEST_F(FolderCatalogueTest, SelectedPathInTheRootFolderHasOneSeparator)
{
    // Only a name in the root can show the doubled separator: joining "/" and "/name" would give
    // "//name".
    QTemporaryFile inRoot(QStringLiteral("/zartex-unit-XXXXXX.txt"));
    if (!inRoot.open())
        NOT_RUN_HERE("the root folder is not writable here");
    // The X marks are replaced when the file is opened, so the real name is known only now.
    const QString name = QFileInfo(inRoot.fileName()).fileName();
    catalogue.applyFolderPath(QStringLiteral("/"));
    EXPECT_EQ(catalogue.folder(), QStringLiteral("/"));
    choose(name);
    EXPECT_EQ(catalogue.selectedPath(), QLatin1Char('/') + name);
}

TEST_F(FolderCatalogueTest, ApplyingTheListsOwnFolderAgainReadsNothing)
{
    touch(QStringLiteral("a.txt"));
    open();
    // Added behind the list's back: it would appear below if the folder were read again.
    touch(QStringLiteral("b.txt"));
    catalogue.applyFolderPath(folder.path() + QLatin1Char('/'));
    EXPECT_EQ(catalogue.entries(), QStringList{QStringLiteral("a.txt")});
    EXPECT_TRUE(log.isEmpty());
}

TEST_F(FolderCatalogueTest, ChoiceRaisesClickThenChangeOnlyForAnotherEntry)
{
    touch(QStringLiteral("a.txt"));
    touch(QStringLiteral("b.txt"));
    open();
    const QString a = QStringLiteral("click ") + pathOf(QStringLiteral("a.txt"));
    const QString b = QStringLiteral("click ") + pathOf(QStringLiteral("b.txt"));

    choose(QStringLiteral("a.txt"));
    choose(QStringLiteral("a.txt"));
    choose(QStringLiteral("b.txt"));
    // The second choice of a.txt adds only a click, so three choices give three clicks and two
    // changes.
    EXPECT_EQ(log, (QStringList{a, QStringLiteral("change ") + pathOf(QStringLiteral("a.txt")), a, b,
                                QStringLiteral("change ") + pathOf(QStringLiteral("b.txt"))}));
}

TEST_F(FolderCatalogueTest, EveryFillingEndsWithOneChangeWithNothingSelected)
{
    touch(QStringLiteral("a.txt"));
    int filled = 0;
    // Counted apart from the log, to show one filled signal for the first filling and one for the
    // re-read.
    QObject::connect(&catalogue, &FolderCatalogue::filled, [&] { ++filled; });
    catalogue.applyFolderPath(folder.path() + QLatin1Char('/'));
    EXPECT_EQ(log, QStringList{QStringLiteral("change ")});

    choose(QStringLiteral("a.txt"));
    touch(QStringLiteral("new.txt"));
    log.clear();
    catalogue.reread();
    EXPECT_EQ(log, QStringList{QStringLiteral("change ")});
    EXPECT_EQ(catalogue.entries(), (QStringList{QStringLiteral("a.txt"), QStringLiteral("new.txt")}));
    // The re-read drops the selection even though a.txt is still in the folder.
    EXPECT_EQ(catalogue.selectedIndex(), FolderCatalogue::noEntry);
    EXPECT_EQ(filled, 2);

    // the entry chosen before the re-read is news again
    log.clear();
    choose(QStringLiteral("a.txt"));
    EXPECT_EQ(log, (QStringList{QStringLiteral("click ") + pathOf(QStringLiteral("a.txt")),
                                QStringLiteral("change ") + pathOf(QStringLiteral("a.txt"))}));
}

TEST_F(FolderCatalogueTest, FolderWithoutTextFilesStillRaisesChangeAtEachFilling)
{
    touch(QStringLiteral("readme.md"));
    catalogue.applyFolderPath(folder.path() + QLatin1Char('/'));
    // The list is empty before and after, yet the change is raised again: it marks a filling, not
    // a difference in the entries.
    catalogue.reread();
    EXPECT_TRUE(catalogue.entries().isEmpty());
    EXPECT_EQ(catalogue.selectedPath(), QString());
    EXPECT_EQ(log, (QStringList{QStringLiteral("change "), QStringLiteral("change ")}));
}

TEST_F(FolderCatalogueTest, RemovedFolderMakesRereadFailAndKeepsTheList)
{
    touch(QStringLiteral("a.txt"));
    touch(QStringLiteral("b.txt"));
    open();
    choose(QStringLiteral("b.txt"));
    log.clear();
    // The folder is still the current one of the process when it goes; pathOf keeps working
    // because its canonical form was taken beforehand.
    ASSERT_TRUE(QDir(folder.path()).removeRecursively());

    try {
        catalogue.reread();
        // Reached only if reread returns normally, which would otherwise let the test pass without
        // checking the error.
        ADD_FAILURE() << "the re-read did not fail";
    } catch (const EInOutError &error) {
        EXPECT_EQ(error.code(), 2);
        EXPECT_EQ(error.message(), QStringLiteral("File not found"));
    }
    // A failed re-read must leave the old entries and selection whole, and raise no signal that
    // would make a listener act on them.
    EXPECT_EQ(catalogue.entries(), (QStringList{QStringLiteral("a.txt"), QStringLiteral("b.txt")}));
    EXPECT_EQ(catalogue.selectedPath(), pathOf(QStringLiteral("b.txt")));
    EXPECT_TRUE(log.isEmpty());
    // still the reported entry: choosing it again is no change
    choose(QStringLiteral("b.txt"));
    // Only a click, unlike after a successful re-read, where choosing the same entry raises a
    // change too.
    EXPECT_EQ(log, QStringList{QStringLiteral("click ") + pathOf(QStringLiteral("b.txt"))});
}

TEST_F(FolderCatalogueTest, ApplyingAMissingFolderFails)
{
    EXPECT_EQ(failureOf([&] { catalogue.applyFolderPath(folder.file(QStringLiteral("gone/"))); }),
              QStringLiteral("EInOutError: File not found"));
    // Here the name exists but is a plain file, so entering it as a folder gives a different
    // message from a missing one.
    EXPECT_EQ(failureOf([&] { catalogue.applyFolderPath(folder.write(QStringLiteral("file"), "") + QLatin1Char('/')); }),
              QStringLiteral("EInOutError: Invalid filename"));
    EXPECT_TRUE(log.isEmpty());
}

// The system hands out names in an order of its own; with two patterns the
// first "z" name lands at place 100 behind the hundred "a" names, whatever
// that order is.
TEST_F(FolderCatalogueTest, NameAtPlaceHundredShowsTheHourglassUntilTheFillingEnds)
{
    // Three digits with leading zeros: a000 to a099 take places 0 to 99, counted from zero.
    for (int i = 0; i < 100; ++i)
        touch(QStringLiteral("a%1.txt").arg(i, 3, 10, QLatin1Char('0')));
    for (int i = 0; i < 50; ++i)
        touch(QStringLiteral("z%1.txt").arg(i, 3, 10, QLatin1Char('0')));
    // The cursor writes into the same log as the signals, so their order relative to each other
    // can be checked.
    FakeWaitCursor cursor(log);
    FolderCatalogue twoPatterns(QStringLiteral("a*.txt;z*.txt"), QLocale(QLocale::English));
    twoPatterns.setWaitCursor(&cursor);
    QObject::connect(&twoPatterns, &FolderCatalogue::filled, [&] { log.append(QStringLiteral("filled")); });
    QObject::connect(&twoPatterns, &FolderCatalogue::change, [&] { log.append(QStringLiteral("change")); });

    twoPatterns.applyFolderPath(folder.path() + QLatin1Char('/'));

    EXPECT_EQ(twoPatterns.entries().size(), 150);
    // One hourglass serves places 100 to 149. It is restored after filled but before change, so
    // handlers of change already run with the normal cursor.
    EXPECT_EQ(log, (QStringList{QStringLiteral("hourglass"), QStringLiteral("filled"), QStringLiteral("restore"), QStringLiteral("change")}));
}

TEST_F(FolderCatalogueTest, HundredNamesShowNoHourglass)
{
    // The last name stands at place 99, one short of the place that brings the hourglass.
    for (int i = 0; i < 100; ++i)
        touch(QStringLiteral("f%1.txt").arg(i, 3, 10, QLatin1Char('0')));
    FakeWaitCursor cursor(log);
    catalogue.setWaitCursor(&cursor);
    catalogue.applyFolderPath(folder.path() + QLatin1Char('/'));
    EXPECT_EQ(log, QStringList{QStringLiteral("change ")});
}

// A name made on Windows is listed as Windows-1250 reads it, in the place
// that reading takes in the locale's order, and its path leads to its own
// bytes, also beside a UTF-8 name that reads the same.
TEST_F(FolderCatalogueTest, NamesMadeOnWindowsAreListedAsWindows1250ReadsThem)
{
    RawNamedFiles raw(folder.path());
    raw.write("\x9cwinka.txt", "");
    raw.write("te\x9c" "ciowa.txt", "");
    raw.write("te\xc5\x9b" "ciowa.txt", "");
    raw.write("\xff\x9c.TXT", "");
    // Has a foreign byte too, but its ending does not match, so it must stay out of the list.
    raw.write("\x9c.md", "");
    touch(QStringLiteral("sroka.txt"));
    touch(QStringLiteral("tęcza.txt"));
    // Polish order puts ś right after s, so "świnka" precedes "teściowa". The C locale goes by
    // character codes, where ś comes after every ASCII letter and so after t.
    const struct
    {
        QLocale locale;
        QStringList order;
    } locales[] = {
        {QLocale(QStringLiteral("pl_PL")), {"˙ś.TXT", "sroka.txt", "świnka.txt", "teściowa.txt", "teściowa.txt", "tęcza.txt"}},
        {QLocale::c(), {"sroka.txt", "teściowa.txt", "teściowa.txt", "tęcza.txt", "ś" "winka.txt", "˙ś.TXT"}},
    };
    for (const auto &[locale, order] : locales) {
        FolderCatalogue listing(QStringLiteral("*.txt"), locale);
        listing.applyFolderPath(folder.path() + QLatin1Char('/'));
        ASSERT_EQ(listing.entries(), order) << locale.name().toStdString();
        QByteArrayList paths;
        for (int i = 0; i < listing.entryCount(); ++i) {
            // Chosen by index, because two entries read "teściowa.txt" and a search by name would
            // find the first one twice.
            listing.choose(i);
            paths.append(filename::toDisk(listing.selectedPath()));
        }
        // each entry leads to another file, every file of the folder
        const QByteArray in = filename::toDisk(folderPath()) + '/';
        // Entries come in the locale's order and two of them look alike, so the paths are compared
        // as a set sorted by bytes.
        std::sort(paths.begin(), paths.end());
        QByteArrayList expected;
        for (const QByteArray &name : raw.names()) {
            if (!name.endsWith(".md"))
                expected.append(in + name);
        }
        EXPECT_EQ(paths, expected) << locale.name().toStdString();
    }
}

// The program's own folder may come from Windows too: the list enters it by
// its own bytes and builds its paths from them.
TEST_F(FolderCatalogueTest, AFolderNamedOnWindowsIsEnteredAndListedByItsOwnBytes)
{
    // 0xAF is Ż in Windows-1250. The literal is split because the a of "arty" is a hex digit and
    // would join the escape.
    const QByteArray inWindows = QFile::encodeName(folder.path()) + "/\xaf" "arty";
    ASSERT_EQ(::mkdir(inWindows.constData(), 0755), 0);
    // rmdir removes only an empty folder, so raw lives in the inner block and is gone before this
    // guard runs.
    const auto removeFolder = qScopeGuard([&] { ::rmdir(inWindows.constData()); });
    {
        RawNamedFiles raw(inWindows);
        raw.write("te\x9c" "ciowa.txt", "stara");
        const QString held = filename::fromDisk(inWindows);

        catalogue.applyFolderPath(held + QLatin1Char('/'));

        // The parent part is compared in canonical form, since the list reports its folder with
        // links resolved; the last part must keep its single foreign byte.
        EXPECT_EQ(filename::toDisk(catalogue.folder()), filename::toDisk(QFileInfo(folder.path()).canonicalFilePath()) + "/\xaf" "arty");
        EXPECT_EQ(catalogue.entries(), QStringList{QStringLiteral("teściowa.txt")});
        catalogue.choose(0);
        EXPECT_EQ(filename::toDisk(catalogue.selectedPath()), filename::toDisk(catalogue.folder()) + "/te\x9c" "ciowa.txt");
        EXPECT_EQ(filename::shown(catalogue.selectedPath()), filename::shown(catalogue.folder()) + QStringLiteral("/teściowa.txt"));
        EXPECT_TRUE(filename::shown(catalogue.folder()).endsWith(QStringLiteral("/Żarty")));
        // applied again, it is the list's own folder and nothing is read
        catalogue.applyFolderPath(held + QLatin1Char('/'));
        // A new filling would have reset the selection to noEntry, so index 0 proves that the
        // folder was not read again.
        EXPECT_EQ(catalogue.selectedIndex(), 0);
    }
}

} // namespace
