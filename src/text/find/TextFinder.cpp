/*
 * Looks for a folded query in a text kept in parts, and gives the first match, the last, a count
 * or each one in a range. Each search turns its request into a range of match starts and hands it
 * to a Scan. That goes window by window: the filter proposes positions, the bytes there are
 * compared through the fold table, and a callback takes the match and says where to go on. The
 * stop token is looked at before each window, so a search told to stop still ends the window it is
 * in.
 */
#include "text/find/TextFinder.h"

#include "text/rules/CodePage.h"
#include "text/find/WordCharacter.h"

#include <algorithm>
#include <array>
#include <cstring>

namespace {

// Parts shorter than this are searched as one copy with their neighbours,
// so a text cut into many small pieces by edits costs no search per piece.
constexpr qsizetype gatheredPart = 4096;
// Negative, so it cannot be taken for a position in the text.
constexpr qsizetype noMore = -1;

const std::array<bool, 256> &wordBytes()
{
    // Filled on first use, which the language does once even when searches on several threads
    // arrive together.
    static const std::array<bool, 256> table = [] {
        std::array<bool, 256> words{};
        for (int byte = 0; byte < 256; ++byte) {
            const char asChar = char(byte);
            words[byte] = isWordCharacter(codepage::toUnicode(QByteArrayView(&asChar, 1)).at(0));
        }
        return words;
    }();
    return table;
}

} // namespace

// Bytes of the text that lie together in memory: part of one part, or
// small parts copied together.
struct TextFinder::Window
{
    const uchar *data;
    // The text position of data[0]: subtracting it turns a position into an index into data.
    qsizetype start;
    qsizetype length;
};

// One search forward over the positions a match may start at, window by
// window, looking at the stop token between windows.
class TextFinder::Scan
{
public:
    // Keeps references to the finder, its query and the token, so a Scan must not outlive them.
    Scan(const TextFinder &finder, const std::stop_token &stop)
        : finder_(finder)
        , stop_(stop)
        , needle_(reinterpret_cast<const uchar *>(finder.query_.folded().constData()))
        , length_(finder.query_.length())
        , fold_(finder.query_.fold().entries())
        , filter_(finder.query_.filter())
        , wholeWords_(finder.query_.options().wholeWords)
    {
    }

    // Hands each match that starts in [from, last] to onMatch in order, which
    // returns where to go on looking from, or noMore. False when stopped.
    template <typename OnMatch>
    bool run(qsizetype from, qsizetype last, OnMatch onMatch)
    {
        qsizetype position = from;
        while (position <= last) {
            if (stop_.stop_requested())
                return false;
            const Window window = windowAt(position);
            // The last start whose whole match still lies in the window; later ones are left to
            // the next window.
            const qsizetype windowLast = std::min(last, window.start + window.length - length_);
            const qsizetype next = scanWindow(window, position, windowLast, onMatch);
            if (next == noMore)
                return true;
            // A match near the window's end may send the search further than windowLast + 1, and
            // that jump is kept, so the next window does not report a match overlapping it.
            position = std::max(next, windowLast + 1);
        }
        return true;
    }

private:
    // The window from position on: at least a match long, since a match
    // starts there.
    Window windowAt(qsizetype position)
    {
        const SnapshotBytes &snapshot = finder_.bytes_;
        const TextSnapshot &text = snapshot.text();
        const qsizetype part = snapshot.partOf(position);
        const QByteArrayView bytes = text.part(part);
        const qsizetype offset = position - snapshot.partStart(part);
        if (bytes.size() >= gatheredPart && bytes.size() - offset >= length_) {
            // The length_ - 1 bytes added let a match start at the last of the stretch's positions
            // and still be compared in this window.
            const qsizetype length = std::min(bytes.size() - offset, stretchBytes + length_ - 1);
            return {reinterpret_cast<const uchar *>(bytes.data()) + offset, position, length};
        }
        // the copy ends where a match that starts in it would reach into a
        // part long enough to be searched where it lies
        const qsizetype room = std::max(std::min(qsizetype(65536), finder_.size()), 4 * length_);
        // The room is the same for each window of one scan, so only the first copy allocates.
        stage_.resize(size_t(room));
        qsizetype filled = 0;
        qsizetype from = offset;
        for (qsizetype next = part; next < text.partCount() && filled < room; ++next, from = 0) {
            const QByteArrayView more = text.part(next);
            const bool searchedInPlace = next > part && more.size() >= gatheredPart;
            qsizetype take = std::min(more.size() - from, room - filled);
            // With a query of 3 bytes, 10 bytes left in a small part and a long part next, the
            // copy holds 12 bytes. Its last start is index 9, and the next window begins at the
            // long part's first byte, where it lies.
            if (searchedInPlace)
                take = std::min(take, length_ - 1);
            std::memcpy(stage_.data() + filled, more.data() + from, size_t(take));
            filled += take;
            if (searchedInPlace)
                break;
        }
        return {stage_.data(), position, filled};
    }

    // From where onMatch says to go on, or noMore.
    template <typename OnMatch>
    qsizetype scanWindow(const Window &window, qsizetype from, qsizetype last, OnMatch &onMatch)
    {
        const uchar *at = window.data + (from - window.start);
        const uchar *const end = window.data + (last - window.start);
        while (at <= end) {
            // The filter reads up to a match's length from end on, which the choice of windowLast
            // keeps inside the window. It gives end + 1 when no candidate is left.
            at = filter_.next(at, end);
            if (at > end)
                break;
            if (matchesAt(window, at - window.data)) {
                const qsizetype start = window.start + (at - window.data);
                const qsizetype next = onMatch(start);
                if (next == noMore)
                    return noMore;
                // At least one byte on, so the loop advances whatever onMatch returns.
                at += std::max<qsizetype>(1, next - start);
            } else {
                ++at;
            }
        }
        return window.start + (at - window.data);
    }

    bool matchesAt(const Window &window, qsizetype at) const
    {
        for (qsizetype k = 0; k < length_; ++k) {
            // Only the text's byte is folded here, as the needle's bytes were folded when the
            // query was made.
            if (fold_[window.data[at + k]] != needle_[k])
                return false;
        }
        return !wholeWords_ || isWholeWords(window, at);
    }

    // Whether the match at at neither starts nor ends inside a word.
    bool isWholeWords(const Window &window, qsizetype at) const
    {
        const auto &words = wordBytes();
        const qsizetype start = window.start + at;
        const qsizetype end = start + length_;
        // An edge is inside a word only when the bytes on both sides of it are word characters, so
        // a match that begins with any other character passes whatever stands before it.
        if (start > 0 && words[window.data[at]]) {
            // The neighbour may lie outside the window, in another part, and is then looked up in
            // the snapshot.
            const uchar before = at > 0 ? window.data[at - 1] : finder_.bytes_.at(start - 1);
            if (words[before])
                return false;
        }
        if (end < finder_.size() && words[window.data[at + length_ - 1]]) {
            const uchar after = at + length_ < window.length ? window.data[at + length_] : finder_.bytes_.at(end);
            if (words[after])
                return false;
        }
        return true;
    }

    const TextFinder &finder_;
    const std::stop_token &stop_;
    const uchar *needle_;
    qsizetype length_;
    const std::array<uchar, 256> &fold_;
    const CandidateFilter &filter_;
    bool wholeWords_;
    // What windowAt copies into: a window that points here holds only until the next one is made.
    std::vector<uchar> stage_;
};

TextFinder::TextFinder(TextSnapshot text, FindQuery query)
    : bytes_(std::move(text))
    , query_(std::move(query))
{
}

std::optional<FindMatch> TextFinder::firstIn(qsizetype from, qsizetype to, const std::stop_token &stop) const
{
    const qsizetype length = query_.length();
    from = std::max<qsizetype>(from, 0);
    to = std::min(to, size());
    // Also catches a range that ends before it starts, whose difference is negative.
    if (length == 0 || to - from < length)
        return std::nullopt;
    std::optional<FindMatch> found;
    Scan(*this, stop).run(from, to - length, [&](qsizetype start) {
        found = FindMatch{start, start + length};
        return noMore;
    });
    // Empty when nothing matches and also when stopped; next() asks the token again before it
    // wraps.
    return found;
}

std::optional<FindMatch> TextFinder::lastIn(qsizetype from, qsizetype to, const std::stop_token &stop) const
{
    const qsizetype length = query_.length();
    from = std::max<qsizetype>(from, 0);
    to = std::min(to, size());
    if (length == 0 || to - from < length)
        return std::nullopt;
    // stretch by stretch from the end, each searched forward
    Scan scan(*this, stop);
    // The stretches divide the starts, not the bytes: a match may reach past last into the stretch
    // searched before, so none is lost at a border.
    for (qsizetype last = to - length; last >= from;) {
        const qsizetype first = std::max(from, last - stretchBytes + 1);
        std::optional<FindMatch> found;
        // A stopped run may have found a match without seeing later ones in its stretch, so its
        // find is dropped.
        if (!scan.run(first, last, [&](qsizetype start) {
                found = FindMatch{start, start + length};
                // One byte on rather than a whole match, so that overlapping matches are seen: the
                // last "aa" in "aaa" starts at 1, while a jump of 2 from the match at 0 would miss
                // it.
                return start + 1;
            }))
            return std::nullopt;
        if (found)
            return found;
        last = first - 1;
    }
    return std::nullopt;
}

std::optional<FoundMatch> TextFinder::next(qsizetype from, const std::stop_token &stop) const
{
    from = std::clamp<qsizetype>(from, 0, size());
    if (const auto match = firstIn(from, size(), stop))
        return FoundMatch{*match, false};
    if (from == 0 || stop.stop_requested())
        return std::nullopt;
    // The whole text rather than the bytes up to from: with from at 5, a match over [3, 7) was not
    // seen by the first search and would not fit in [0, 5) either.
    if (const auto match = firstIn(0, size(), stop))
        return FoundMatch{*match, true};
    return std::nullopt;
}

std::optional<FoundMatch> TextFinder::previous(qsizetype before, const std::stop_token &stop) const
{
    before = std::clamp<qsizetype>(before, 0, size());
    if (const auto match = lastIn(0, before, stop))
        return FoundMatch{*match, false};
    // When before is the text's end, the first search has covered everything already.
    if (before == size() || stop.stop_requested())
        return std::nullopt;
    if (const auto match = lastIn(0, size(), stop))
        return FoundMatch{*match, true};
    return std::nullopt;
}

std::optional<FindCount> TextFinder::count(qsizetype mark, const std::stop_token &stop) const
{
    const qsizetype length = query_.length();
    FindCount count;
    // A count of zero, not an empty answer, which is kept for a search that was stopped.
    if (length == 0 || size() < length)
        return count;
    const bool whole = Scan(*this, stop).run(0, size() - length, [&](qsizetype start) {
        ++count.total;
        if (start < mark)
            ++count.before;
        // Goes on after the match, so matches counted do not overlap: "aa" is counted twice in
        // "aaaa".
        return start + length;
    });
    if (!whole)
        return std::nullopt;
    return count;
}

std::vector<FindMatch> TextFinder::matchesIn(qsizetype from, qsizetype to, const std::stop_token &stop) const
{
    std::vector<FindMatch> matches;
    // The answer of forEachIn is not passed on: after a stop the list holds the matches found
    // until then.
    forEachIn(from, to, [&matches](const FindMatch &match) {
        matches.push_back(match);
        return true;
    }, stop);
    return matches;
}

bool TextFinder::forEachIn(qsizetype from, qsizetype to, const std::function<bool(const FindMatch &)> &onMatch,
                           const std::stop_token &stop) const
{
    const qsizetype length = query_.length();
    if (length == 0 || size() < length)
        return true;
    // Takes in matches that only partly lie in the range: for 3 bytes and [10, 20) the starts run
    // from 8, whose last byte is at 10, to 19.
    const qsizetype first = std::max<qsizetype>(0, from - length + 1);
    const qsizetype last = std::min(to - 1, size() - length);
    // True also when onMatch ended the search by returning false; false means only that the token
    // stopped it.
    return Scan(*this, stop).run(first, last, [&](qsizetype start) {
        return onMatch(FindMatch{start, start + length}) ? start + length : noMore;
    });
}
