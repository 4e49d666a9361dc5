/*
 * Makes the test data of the benchmarks from one fixed list of words, kept in the code page's
 * bytes. Texts and names are drawn with a generator seeded from the arguments alone, so a repeated
 * call gives the same data and the runs can be compared. The list is encoded once; texts use its
 * bytes as they are, while names decode them back to QString.
 */
#include "BenchData.h"

#include "text/rules/CodePage.h"

#include <QDir>
#include <QFile>

#include <array>
#include <fcntl.h>
#include <random>
#include <stdexcept>
#include <unistd.h>
#include <vector>

namespace {

const std::vector<QByteArray> &words()
{
    // Built on the first call and kept, so the encoding is not repeated for each text or name.
    static const std::vector<QByteArray> list = [] {
        const char16_t *const unicode[] = {
            u"przychodzi", u"baba", u"do", u"lekarza", u"i", u"mówi", u"panie", u"doktorze", u"że",
            u"żółw", u"Jaś", u"szkoły", u"nauczycielka", u"pyta", u"dlaczego", u"ćwiczenie", u"źrebak",
            u"gęś", u"ślimak", u"informatyk", u"komputer", u"łódź", u"podróż", u"zwierzęta", u"się",
            u"nie", u"wie", u"ale", u"jest", u"tak", u"był", u"raz", u"kiedy", u"ponieważ", u"odpowiada",
            u"mąż", u"żona", u"teściowa", u"policjant", u"sołtys", u"pociąg", u"ryby", u"kot", u"pies",
            u"Kowalski", u"Nowak", u"w", u"na", u"z", u"co", u"to", u"już", u"jeszcze", u"bardzo",
            u"wczoraj", u"dzisiaj", u"jutro", u"mamo", u"tato", u"proszę", u"dziękuję", u"program",
        };
        std::vector<QByteArray> encoded;
        for (const char16_t *word : unicode)
            encoded.push_back(codepage::fromUnicode(QString::fromUtf16(word)));
        return encoded;
    }();
    return list;
}

} // namespace

QByteArray typicalBase(qsizetype size, unsigned seed)
{
    std::mt19937 random(seed);
    const auto &list = words();
    std::uniform_int_distribution<size_t> pickWord(0, list.size() - 1);
    std::uniform_int_distribution<int> lineLength(30, 110);
    std::uniform_int_distribution<int> linesPerJoke(1, 6);

    QByteArray text;
    text.reserve(size);
    int linesLeft = linesPerJoke(random);
    while (text.size() < size) {
        const qsizetype room = size - text.size();
        // a line with its breaks takes at most about 130 bytes, so the last
        // one always has room for its CR LF and fills the text exactly
        if (room <= 2 + 130) {
            // Plain filler closes the text: with 100 bytes of room it is 98 letters and CR LF,
            // which makes the size exact.
            text.append(QByteArray(room - 2, 'a')).append("\r\n");
            break;
        }
        const int length = lineLength(random);
        // linesLeft stands at 6 only on the first line of a joke drawn with six lines, so just
        // those jokes open with a dash. The dash counts towards the line's length.
        QByteArray line = linesLeft == linesPerJoke.max() ? QByteArray("- ") : QByteArray();
        while (line.size() < length) {
            if (!line.isEmpty() && !line.endsWith(' '))
                line.append(' ');
            line.append(list[pickWord(random)]);
        }
        line.append(random() % 3 == 0 ? "?" : ".");
        text.append(line).append("\r\n");
        if (--linesLeft == 0) {
            text.append("\r\n");
            linesLeft = linesPerJoke(random);
        }
    }
    return text;
}

QByteArray typicalBaseWithOneRareWord(qsizetype size)
{
    QByteArray text = typicalBase(size, 33);
    const QByteArray word = codepage::fromUnicode(u"GŻEGŻÓŁKA");
    // Overwrites as many bytes as it puts in, so the size stays the same. The nine bytes must fit
    // behind the 99.5 % mark, which takes a text of at least 1800 bytes.
    text.replace(qsizetype(double(size) * 0.995), word.size(), word);
    return text;
}

QString typicalName(int index, unsigned seed)
{
    // Unsigned arithmetic, so a large index wraps instead of overflowing; neighbouring indexes
    // still get different seeds.
    std::mt19937 random(seed + unsigned(index) * 7919u);
    const auto &list = words();
    std::uniform_int_distribution<size_t> pickWord(0, list.size() - 1);
    QString name = codepage::toUnicode(list[pickWord(random)]);
    name += QLatin1Char(' ') + codepage::toUnicode(list[pickWord(random)]);
    // The index keeps names apart even when two draws give the same words.
    name += QStringLiteral(" %1.txt").arg(index);
    if (random() % 2)
        name[0] = name[0].toUpper();
    return name;
}

void fillWithNames(const TempFolder &folder, int count)
{
    for (int i = 0; i < count; ++i) {
        const QByteArray path = QFile::encodeName(folder.file(typicalName(i, 1)));
        // O_EXCL makes an existing file an error, so count calls leave exactly count new files.
        const int fd = ::open(path.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
        if (fd < 0)
            throw std::runtime_error("cannot create " + path.toStdString());
        ::close(fd);
    }
}
