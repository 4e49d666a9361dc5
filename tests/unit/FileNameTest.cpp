/*
 * Checks how file names that are not valid UTF-8 are held in a QString without losing their bytes,
 * and how a typed name finds such a file. The table takes each name from disk bytes to the held
 * form, then back to bytes and on to the text shown to the user. The typed-name tests use real
 * files, because the answer depends on which names exist in the folder.
 */
#include "support/QtPrinters.h"
#include "support/RawNamedFiles.h"
#include "support/TempFolder.h"
#include "text/disk/TypedName.h"
#include "text/rules/FileName.h"

#include <QFileInfo>

#include <gtest/gtest.h>

namespace {

struct HeldName
{
    // Becomes the end of the test's name, so it must be unique and made of letters and digits.
    const char *what;
    QByteArray disk;
    QString shown;
    bool foreign;
};

class FileNameHolding : public testing::TestWithParam<HeldName>
{
};

TEST_P(FileNameHolding, LeadsBackToItsOwnBytesAndShowsAsTheUserReadsIt)
{
    const HeldName &name = GetParam();
    const QString held = filename::fromDisk(name.disk);
    EXPECT_EQ(filename::toDisk(held), name.disk);
    EXPECT_EQ(filename::hasForeignPart(held), name.foreign);
    EXPECT_EQ(filename::shown(held), name.shown);
    // Valid UTF-8 is held as its plain decoding; only foreign names need a special form.
    if (!name.foreign) {
        EXPECT_EQ(held, QString::fromUtf8(name.disk));
    }
}

// Some literals are split after an escape because a hex escape takes every hex digit that follows:
// "\x9cc" would swallow the c of "ciowa".
INSTANTIATE_TEST_SUITE_P(Names, FileNameHolding, testing::Values(
    HeldName{"Ascii", "jokes.txt", "jokes.txt", false},
    HeldName{"Utf8", "te\xc5\x9b" "ciowa.txt", "teściowa.txt", false},
    HeldName{"Windows1250", "te\x9c" "ciowa.txt", "teściowa.txt", true},
    HeldName{"Windows1250ThatLooksLikeUtf8InPart", "\xc5\x9b\x9c.txt", "Ĺ›ś.txt", true},
    HeldName{"Utf8OfALoneSurrogate", "a\xed\xb2\x9c.txt", "aí˛ś.txt", true},
    HeldName{"Utf8OutsideTheBasicPlane", "\xf0\x9f\x98\x80.txt", "😀.txt", false},
    HeldName{"Utf8WhosePairEndsLikeAnEscape", "\xf0\x90\x82\x9c.txt", "\U0001009C.txt", false},
    HeldName{"PartsDecodedEachAlone", "/home/u\xc5\xbc/te\x9c" "ciowa.txt", "/home/uż/teściowa.txt", true},
    HeldName{"ForeignFolder", "/bazy \xb9/a.txt", "/bazy ą/a.txt", true}),
    [](const testing::TestParamInfo<HeldName> &info) { return std::string(info.param.what); });

TEST(FileName, TheNameAsWindowsWroteItAndAsUtf8WroteItAreTwoNames)
{
    EXPECT_NE(filename::fromDisk("te\x9c" "ciowa.txt"), filename::fromDisk("te\xc5\x9b" "ciowa.txt"));
    // Both would decode to U+FFFD in an ordinary lossy conversion and so become one name.
    EXPECT_NE(filename::fromDisk("\xff.txt"), filename::fromDisk("\xef\xbf\xbd.txt"));
}

class TypedNameTest : public testing::Test
{
protected:
    QString pathOf(const QString &name) const { return folder.path() + QLatin1Char('/') + name; }

    TempFolder folder;
    // Its initialiser uses folder.path(), so folder has to be declared above it.
    RawNamedFiles raw{folder.path()};
};

// The file dialogs cannot list a name made on Windows: typed as the list shows it, it names that base.
TEST_F(TypedNameTest, ANameTypedAsTheListShowsItNamesTheBaseMadeOnWindows)
{
    raw.write("te\x9c" "ciowa.txt", "stara");
    const QString meant = pathMeantBy(pathOf(QStringLiteral("teściowa.txt")));
    EXPECT_EQ(filename::toDisk(meant), filename::toDisk(pathOf(QString())) + "te\x9c" "ciowa.txt");
}

TEST_F(TypedNameTest, ATypedNameOfAFileOrOfNoneNamesItself)
{
    // With both files present, the one whose name is exactly as typed wins. The capital T and
    // "nowy.txt" match no file and also come back unchanged.
    raw.write("te\x9c" "ciowa.txt", "stara");
    raw.write("te\xc5\x9b" "ciowa.txt", "nowa");
    for (const QString &name : {QStringLiteral("teściowa.txt"), QStringLiteral("Teściowa.txt"), QStringLiteral("nowy.txt")})
        EXPECT_EQ(pathMeantBy(pathOf(name)), pathOf(name)) << name.toStdString();
}

} // namespace
