/*
 * Makes sort keys for names, so that comparing two names comes down to comparing bytes. The
 * constructor tries to open an ICU collator for the locale. appendKey then adds ICU's sort key to
 * the caller's buffer, or the case-folded name in UTF-8 when there is no collator. Keys of the two
 * kinds do not compare with each other.
 */
#include "folder/NameCollator.h"

#include <QChar>

#include <unicode/ucol.h>

namespace {

void appendUtf8(char32_t c, QByteArray &out)
{
    if (c < 0x80) {
        out += char(c);
    } else if (c < 0x800) {
        // U+0142 becomes C5 82: 0x142 >> 6 is 5, and its low six bits are 2.
        out += char(0xC0 | (c >> 6));
        out += char(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += char(0xE0 | (c >> 12));
        out += char(0x80 | ((c >> 6) & 0x3F));
        out += char(0x80 | (c & 0x3F));
    } else {
        out += char(0xF0 | (c >> 18));
        out += char(0x80 | ((c >> 12) & 0x3F));
        out += char(0x80 | ((c >> 6) & 0x3F));
        out += char(0x80 | (c & 0x3F));
    }
}

// The case-folded name in UTF-8, whose bytes compare as its characters' codes.
void appendFoldedKey(QStringView name, QByteArray &keys)
{
    for (qsizetype i = 0; i < name.size(); ++i) {
        char32_t c = name[i].unicode();
        if (c < 0x80) {
            keys += char(c >= 'A' && c <= 'Z' ? c + ('a' - 'A') : c);
            continue;
        }
        // A pair is joined before folding, since its halves have no case of their own. A lone
        // surrogate goes on as it is and takes three bytes.
        if (QChar::isHighSurrogate(c) && i + 1 < name.size() && name[i + 1].isLowSurrogate())
            c = QChar::surrogateToUcs4(char16_t(c), name[++i].unicode());
        appendUtf8(QChar::toCaseFolded(c), keys);
    }
}

} // namespace

NameCollator::NameCollator(const QLocale &locale)
{
    if (locale.language() == QLocale::C)
        return;
    UErrorCode status = U_ZERO_ERROR;
    const QByteArray name = locale.bcp47Name().replace('-', '_').toLatin1();
    collator_ = ucol_open(name.constData(), &status);
    // as QCollator sets it up: the second strength ignores letter case
    ucol_setAttribute(collator_, UCOL_NORMALIZATION_MODE, UCOL_ON, &status);
    ucol_setAttribute(collator_, UCOL_STRENGTH, UCOL_SECONDARY, &status);
    // ICU calls do nothing once status holds a failure, so one check covers all three. On failure
    // the names get folded keys instead.
    if (U_FAILURE(status)) {
        ucol_close(collator_);
        collator_ = nullptr;
    }
}

NameCollator::~NameCollator()
{
    ucol_close(collator_);
}

void NameCollator::appendKey(QStringView name, QByteArray &keys) const
{
    if (!collator_) {
        appendFoldedKey(name, keys);
        return;
    }
    const auto text = reinterpret_cast<const UChar *>(name.utf16());
    const qsizetype start = keys.size();
    // a key takes a few bytes a character: one call finds room most often
    qsizetype room = 16 + 3 * name.size();
    for (;;) {
        // Writing begins at start, so keys already in the buffer stay untouched.
        keys.resize(start + room);
        const int32_t length = ucol_getSortKey(collator_, text, int32_t(name.size()),
                                               reinterpret_cast<uint8_t *>(keys.data() + start), int32_t(room));
        // ICU returns the full length needed, closing zero included, even when the room is too
        // small. Ten characters get 46 bytes of room; if 60 are needed, the second pass has
        // exactly 60 and keeps 59. A length of 0, which means an error, adds an empty key.
        if (length <= room) {
            // without the closing zero byte
            keys.resize(start + std::max(length - 1, 0));
            return;
        }
        room = length;
    }
}
