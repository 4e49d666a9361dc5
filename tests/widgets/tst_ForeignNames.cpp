// Bases whose names were made on Windows (Windows-1250 bytes, not UTF-8), in
// the real window: listed as the user reads them, shown, saved, closed on and
// appended to by their own bytes. Run once under C.UTF-8 and once under a
// Polish locale.
#include "forms/FileListBox.h"
#include "forms/MemoPane.h"
#include "forms/NameField.h"
#include "forms/Unit1.h"
#include "forms/Unit2.h"
#include "support/NotRunHere.h"
#include "support/RawNamedFiles.h"
#include "support/TempFolder.h"
#include "support/WidgetDriving.h"
#include "support/WidgetFakes.h"
#include "text/model/TextModel.h"

#include <QAction>
#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QtTest/QtTest>

#include <clocale>
#include <cstring>
#include <memory>

namespace {

// The literal is cut after \x9c because a hex escape runs on through every hex digit, and the c of
// "ciowa" is one. In swinkaOnDisk a w follows, which ends the escape by itself.
const QByteArray tesciowaOnDisk("te\x9c" "ciowa.txt");
const QByteArray swinkaOnDisk("\x9cwinka.txt");

} // namespace

// Runs before each test on a fresh folder and window, then compares file contents and the folder's
// raw name list, so that a write under a re-encoded name shows up as an extra or changed name.
class tst_ForeignNames : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void theListShowsTheNamesAsWindows1250ReadsThemInTheirPlaces();
    void anEditIsSavedAndClosedOnByTheBasesOwnBytes();
    void koniecAfterAReReadWritesThePickedBaseByItsOwnBytes();
    void anExcerptGoesToTheBaseTypedAsTheListShowsIt();
    void anExcerptAppendedToTheShownBaseStaysThroughKoniec();
    void aNewExcerptMayNotTakeTheNameOfSuchABase();
    void aBaseGoneSinceTheListingIsNamedAsTheUserReadsIt();

private:
    void pressKey(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier);
    void clickEntry(const QString &name);
    void enterTheViewer();
    // Gives the path as a dialog would, in Unicode, so its file name is not the bytes on disk. A
    // test that hands it over expects the program to find its way back to those bytes.
    QString typedPath(const QString &name) const { return folder_->path() + QLatin1Char('/') + name; }

    FakeForm1Services *fakes() const { return window_.fakes.get(); }
    TForm1 *form() const { return window_.form.get(); }

    std::unique_ptr<TempFolder> folder_;
    std::unique_ptr<RawNamedFiles> raw_;
    // The raw names as they stood before the window opened. Tests that expect no new file compare
    // against it at their end.
    QByteArrayList names_;
    MainWindowUnderTest window_;
};

void tst_ForeignNames::initTestCase()
{
    QApplication::setApplicationName(QStringLiteral("Zartex"));
    // the locale must be in force, not only named: tools/install-deps.sh test generates it
    const QByteArray wanted = qgetenv("LC_ALL");
    // With a null second argument setlocale only asks which locale is in force. Where LC_ALL names
    // one that could not be set, the two names differ and the run is reported as not possible
    // here. With LC_ALL unset the check is left out.
    if (!wanted.isEmpty() && std::strcmp(std::setlocale(LC_CTYPE, nullptr), wanted.constData()) != 0)
        QT_NOT_RUN_HERE("the locale this test runs under is not generated: run tools/install-deps.sh test");
}

// The four files must exist before the window opens, because the list is expected to hold them
// from the start. Two are written by raw bytes and two through Unicode names, so both kinds stand
// side by side.
void tst_ForeignNames::init()
{
    folder_ = std::make_unique<TempFolder>();
    raw_ = std::make_unique<RawNamedFiles>(folder_->path());
    raw_->write(tesciowaOnDisk, "stara\r\n");
    raw_->write(swinkaOnDisk, "chrum");
    folder_->write(QStringLiteral("a.txt"), "Pierwszy");
    folder_->write(QStringLiteral("tęcza.txt"), "kolory");
    names_ = raw_->names();
    window_.open(folder_->file(QStringLiteral("zartex")));
    QVERIFY(QTest::qWaitForWindowActive(form()));
}

// Takes things down in the reverse order of init: the window first, while its folder still exists,
// and the folder last.
void tst_ForeignNames::cleanup()
{
    window_.close();
    raw_.reset();
    folder_.reset();
}

// The key goes to the window, which passes it to the widget with the focus, so a test that means
// the viewer calls enterTheViewer first.
void tst_ForeignNames::pressKey(Qt::Key key, Qt::KeyboardModifiers modifiers)
{
    QTest::keyClick(form()->windowHandle(), key, modifiers);
}

void tst_ForeignNames::clickEntry(const QString &name)
{
    clickListEntry(*form(), name);
}

// The click gives the focus but leaves the caret wherever it landed. Ctrl+Home then puts it at
// offset 0, on which the expected bytes of the later edits depend. A failed QCOMPARE returns from
// this helper alone, and the calling test runs on.
void tst_ForeignNames::enterTheViewer()
{
    QTest::mouseClick(form()->Memo1->viewport(), Qt::LeftButton);
    QCOMPARE(QApplication::focusWidget(), form()->Memo1);
    pressKey(Qt::Key_Home, Qt::ControlModifier);
}

void tst_ForeignNames::theListShowsTheNamesAsWindows1250ReadsThemInTheirPlaces()
{
    QAbstractItemModel *shown = form()->FileListBox1->model();
    QStringList rows;
    for (int row = 0; row < shown->rowCount(); ++row)
        rows.append(shown->index(row, 0).data().toString());
    // ś comes after s in Polish, after every unaccented letter by its code
    const QStringList expected = QLocale().language() == QLocale::Polish
        ? QStringList{"a.txt", "świnka.txt", "teściowa.txt", "tęcza.txt"}
        : QStringList{"a.txt", "teściowa.txt", "tęcza.txt", "świnka.txt"};
    QCOMPARE(rows, expected);

    // The entry is picked by its readable name, yet the text must come from the file named with
    // byte 0x9C.
    clickEntry(QStringLiteral("teściowa.txt"));
    QCOMPARE(form()->Memo1->model().wholeText(), QByteArray("stara\r\n"));
    QCOMPARE(form()->Memo1->accessibleName(), QStringLiteral("Podgląd: teściowa.txt"));
    QCOMPARE(raw_->names(), names_);
}

// Saves the same base twice, first by the menu action and then by Button1 on the way out. The
// caret stays behind the typed Ż (0xAF), so ś (0x9C) lands second and the file begins AF 9C.
void tst_ForeignNames::anEditIsSavedAndClosedOnByTheBasesOwnBytes()
{
    clickEntry(QStringLiteral("teściowa.txt"));
    enterTheViewer();
    typeWidgetText(form()->Memo1, QStringLiteral("Ż"));
    form()->ZapisZmian1->trigger();
    QCOMPARE(raw_->read(tesciowaOnDisk), QByteArray("\xafstara\r\n"));

    typeWidgetText(form()->Memo1, QStringLiteral("ś"));
    QTest::mouseClick(form()->Button1, Qt::LeftButton);
    QCOMPARE(fakes()->terminate.requests, 1);
    QCOMPARE(raw_->read(tesciowaOnDisk), QByteArray("\xaf\x9cstara\r\n"));
    QCOMPARE(raw_->names(), names_);
}

// Saving an excerpt makes the list lose its selected entry, so Button1 cannot go by the selection
// to learn where the edited text belongs. The "!" lands before "chrum" instead of replacing it,
// which also shows that the selection in the text is gone by then.
void tst_ForeignNames::koniecAfterAReReadWritesThePickedBaseByItsOwnBytes()
{
    fakes()->saveDialog.answers = {typedPath(QStringLiteral("wycinek.txt"))};
    clickEntry(QStringLiteral("świnka.txt"));
    enterTheViewer();
    pressKey(Qt::Key_End, Qt::ShiftModifier);
    pressKey(Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(form()->catalogue().selectedIndex(), FolderCatalogue::noEntry);
    typeWidgetText(form()->Memo1, QStringLiteral("!"));

    QTest::mouseClick(form()->Button1, Qt::LeftButton);

    QCOMPARE(fakes()->terminate.requests, 1);
    QCOMPARE(raw_->read(swinkaOnDisk), QByteArray("!chrum"));
    QCOMPARE(raw_->read("wycinek.txt"), QByteArray("chrum"));
    names_.append("wycinek.txt");
    // The listing is compared in byte order, so the new name has to be sorted in: it goes before
    // the name that starts with 0x9C.
    std::sort(names_.begin(), names_.end());
    QCOMPARE(raw_->names(), names_);
}

void tst_ForeignNames::anExcerptGoesToTheBaseTypedAsTheListShowsIt()
{
    fakes()->openDialog.answers = {typedPath(QStringLiteral("teściowa.txt"))};
    clickEntry(QStringLiteral("a.txt"));
    enterTheViewer();
    pressKey(Qt::Key_A, Qt::ControlModifier);

    pressKey(Qt::Key_D, Qt::ControlModifier);

    QCOMPARE(fakes()->messages.shown, QStringList());
    // The base already ends in a line break, so the excerpt follows directly and gets a break of
    // its own.
    QCOMPARE(raw_->read(tesciowaOnDisk), QByteArray("stara\r\nPierwszy\r\n"));
    QCOMPARE(raw_->names(), names_);
}

// The command's own file and the shown base are one file: Koniec keeps the excerpt.
void tst_ForeignNames::anExcerptAppendedToTheShownBaseStaysThroughKoniec()
{
    fakes()->openDialog.answers = {typedPath(QStringLiteral("świnka.txt"))};
    clickEntry(QStringLiteral("świnka.txt"));
    enterTheViewer();
    pressKey(Qt::Key_A, Qt::ControlModifier);
    pressKey(Qt::Key_D, Qt::ControlModifier);
    // This base has no final line break, so here the break comes before the excerpt and none after
    // it.
    QCOMPARE(raw_->read(swinkaOnDisk), QByteArray("chrum\r\nchrum"));
    typeWidgetText(form()->Memo1, QStringLiteral("ą"));

    QTest::mouseClick(form()->Button1, Qt::LeftButton);

    QCOMPARE(fakes()->terminate.requests, 1);
    // Byte 0xB9 is ą. Had the pane kept its text from before the append, this save would have
    // written "ąchrum" and dropped the excerpt.
    QCOMPARE(raw_->read(swinkaOnDisk), QByteArray("\xb9" "chrum\r\nchrum"));
    QCOMPARE(raw_->names(), names_);
}

// No file on disk bears the typed name in its Unicode encoding, so a plain check for existence
// would miss the clash. The closing comparison of names would catch a second file created beside
// the first.
void tst_ForeignNames::aNewExcerptMayNotTakeTheNameOfSuchABase()
{
    fakes()->saveDialog.answers = {typedPath(QStringLiteral("teściowa.txt"))};
    clickEntry(QStringLiteral("a.txt"));
    enterTheViewer();
    pressKey(Qt::Key_End, Qt::ShiftModifier);

    pressKey(Qt::Key_Z, Qt::ControlModifier);

    QCOMPARE(fakes()->messages.shown, QStringList{"Taki plik już istnieje. Mam zakaz nadpisywania plików !"});
    QCOMPARE(raw_->read(tesciowaOnDisk), QByteArray("stara\r\n"));
    QCOMPARE(raw_->names(), names_);
}

void tst_ForeignNames::aBaseGoneSinceTheListingIsNamedAsTheUserReadsIt()
{
    // The path is put together from bytes, since byte 0x9C alone is not valid UTF-8 and would not
    // survive a trip through QString. A result of 0 also proves that the file was there.
    QCOMPARE(::unlink((QFile::encodeName(folder_->path()) + '/' + tesciowaOnDisk).constData()), 0);
    QString text;
    // Has to be set up before the click, because a modal box holds up the code that opened it.
    whenModalWidgetOpens([&](QWidget *modal) {
        if (auto *box = qobject_cast<QMessageBox *>(modal)) {
            text = box->text();
            QTest::keyClick(box, Qt::Key_Return);
        }
        // Closes a modal widget that is no message box, or one that Return did not dismiss, so the
        // test fails on the text instead of hanging.
        if (modal->isVisible())
            modal->close();
    });

    clickEntry(QStringLiteral("teściowa.txt"));

    QCOMPARE(text, QStringLiteral("Cannot open file ") + typedPath(QStringLiteral("teściowa.txt")) + QLatin1Char('.'));
}

QTEST_MAIN(tst_ForeignNames)
#include "tst_ForeignNames.moc"
