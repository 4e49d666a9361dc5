/*
 * A plain single-threaded search to measure the real one against: it folds the text chunk by chunk
 * through a table and runs memmem over the result. first and count share scan, whose callback says
 * whether to go on.
 */
#include "FindFloor.h"

#include <algorithm>
#include <cstring>

namespace {

constexpr qsizetype chunkBytes = qsizetype(1) << 20;

} // namespace

FindFloor::FindFloor(const FindQuery &query)
    : needle_(query.folded())
    , fold_(query.fold().entries())
{
}

template <typename OnMatch>
void FindFloor::scan(QByteArrayView text, OnMatch onMatch)
{
    const qsizetype n = needle_.size();
    // An empty query matches nothing: first gives -1 and count 0.
    if (n == 0)
        return;
    // one buffer for each thread, for every scan it makes
    thread_local std::vector<char> folded;
    folded.resize(size_t(std::min(chunkBytes, text.size()) + n));
    qsizetype from = 0;
    for (qsizetype chunk = 0; chunk < text.size(); chunk += chunkBytes) {
        // the chunk and as much after it as a match that starts in it reaches
        const qsizetype end = std::min(text.size(), chunk + chunkBytes + n - 1);
        const auto *in = reinterpret_cast<const uchar *>(text.data());
        for (qsizetype at = chunk; at < end; ++at)
            folded[size_t(at - chunk)] = char(fold_[in[at]]);
        const char *const base = folded.data();
        const qsizetype starts = std::min(chunkBytes, end - chunk - n + 1);
        // Skips what a match from the chunk before has covered: one at 1048570 ends at 1048579, so
        // the second chunk starts at 3.
        for (qsizetype at = std::max<qsizetype>(0, from - chunk); at < starts;) {
            const void *found = ::memmem(base + at, size_t(starts - at + n - 1), needle_.constData(), size_t(n));
            if (!found)
                break;
            const qsizetype start = static_cast<const char *>(found) - base;
            if (!onMatch(chunk + start))
                return;
            at = start + n;
            from = chunk + at;
        }
    }
}

qsizetype FindFloor::first(QByteArrayView text)
{
    qsizetype found = -1;
    scan(text, [&found](qsizetype start) {
        found = start;
        // Returning false ends the scan at the first match.
        return false;
    });
    return found;
}

qsizetype FindFloor::count(QByteArrayView text)
{
    qsizetype matches = 0;
    scan(text, [&matches](qsizetype) {
        ++matches;
        return true;
    });
    return matches;
}
