#include "support/QtPrinters.h"
#include "text/find/FoldTable.h"
#include "text/rules/CodePage.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// Every letter of the code page that has a case, as its lower and upper
// case, grouped by the letter a reader sees without the marks.
const std::vector<std::vector<QStringView>> lettersByBase = {
    {u"aA", u"ąĄ", u"áÁ", u"âÂ", u"ăĂ", u"äÄ"},
    {u"bB"}, {u"cC", u"ćĆ", u"çÇ", u"čČ"}, {u"dD", u"ďĎ", u"đĐ"},
    {u"eE", u"ęĘ", u"éÉ", u"ëË", u"ěĚ"}, {u"fF"}, {u"gG"}, {u"hH"},
    {u"iI", u"íÍ", u"îÎ"}, {u"jJ"}, {u"kK"}, {u"lL", u"łŁ", u"ĺĹ", u"ľĽ"},
    {u"mM"}, {u"nN", u"ńŃ", u"ňŇ"}, {u"oO", u"óÓ", u"ôÔ", u"őŐ", u"öÖ"},
    {u"pP"}, {u"qQ"}, {u"rR", u"ŕŔ", u"řŘ"}, {u"sS", u"śŚ", u"šŠ", u"şŞ"},
    {u"tT", u"ťŤ", u"ţŢ"}, {u"uU", u"úÚ", u"ůŮ", u"űŰ", u"üÜ"}, {u"vV"},
    {u"wW"}, {u"xX"}, {u"yY", u"ýÝ"}, {u"zZ", u"źŹ", u"żŻ", u"žŽ"},
};

struct Place
{
    int base = -1;
    int variant = -1;
    int upper = -1;
};

// Where each byte stands among the letters; -1 for a byte that is no cased letter.
std::vector<Place> placesOfBytes()
{
    std::vector<Place> places(256);
    for (int base = 0; base < int(lettersByBase.size()); ++base) {
        for (int variant = 0; variant < int(lettersByBase[base].size()); ++variant) {
            for (int upper = 0; upper < 2; ++upper) {
                const int byte = codepage::byteOf(lettersByBase[base][variant][upper]);
                EXPECT_GE(byte, 0) << qPrintable(lettersByBase[base][variant].toString());
                places[byte] = {base, variant, upper};
            }
        }
    }
    return places;
}

// Whether the two bytes are one letter for a find with these toggles: a byte
// that is no cased letter is only itself.
bool sameLetter(int a, int b, const FindOptions &options, const std::vector<Place> &places)
{
    const Place &pa = places[a];
    const Place &pb = places[b];
    if (a == b)
        return true;
    if (pa.base < 0 || pb.base < 0 || pa.base != pb.base)
        return false;
    return (!options.matchMarks || pa.variant == pb.variant) && (!options.matchCase || pa.upper == pb.upper);
}

TEST(FoldTable, EveryTwoBytesMatchWhenTheyAreOneLetterForTheToggles)
{
    const std::vector<Place> places = placesOfBytes();
    for (const bool matchCase : {false, true}) {
        for (const bool matchMarks : {false, true}) {
            const FindOptions options{matchCase, matchMarks, false};
            const FoldTable &fold = FoldTable::of(options);
            for (int a = 0; a < 256; ++a) {
                for (int b = 0; b < 256; ++b) {
                    ASSERT_EQ(fold[uchar(a)] == fold[uchar(b)], sameLetter(a, b, options, places))
                        << "bytes " << a << " and " << b << ", case " << matchCase << ", marks " << matchMarks;
                }
            }
        }
    }
}

TEST(FoldTable, BothTogglesOffGiveTheLowerLetterWithoutMarks)
{
    const FoldTable &fold = FoldTable::of({});
    EXPECT_EQ(codepage::toUnicode(QByteArray(1, char(fold[uchar(codepage::byteOf(u'Ż'))]))), QStringView(u"z"));
    EXPECT_EQ(codepage::toUnicode(QByteArray(1, char(fold[uchar(codepage::byteOf(u'Ł'))]))), QStringView(u"l"));
    // no case of its own in the code page: the sharp s stays itself
    EXPECT_EQ(fold[uchar(codepage::byteOf(u'ß'))], uchar(codepage::byteOf(u'ß')));
}

} // namespace
