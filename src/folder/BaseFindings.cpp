/*
 * Turns the matches found in one base's text into a total and a list of rows. findInBase gets the
 * matches one by one, carries the line number and line start forward, and passes each match it
 * lists to rowOf. That copies the bytes around the match and decodes those in its line. The
 * carried state needs matches in text order.
 */
#include "folder/BaseFindings.h"

#include "text/rules/CodePage.h"

#include <algorithm>
#include <cstring>

namespace {

// The line around match, cut to the excerpt's reach either side of it.
FolderMatch rowOf(const SnapshotBytes &bytes, const FindMatch &match, qsizetype line, QByteArray &buffer)
{
    // A match at 250 to 255 in 1000 bytes copies 150 to 455, so it starts at 100 in the buffer.
    const qsizetype from = std::max<qsizetype>(0, match.start - excerptBefore);
    const qsizetype to = std::min(bytes.size(), match.end + excerptAfter);
    buffer.resize(to - from);
    bytes.copy(from, to, buffer.data());
    const QByteArrayView near(buffer);
    const qsizetype startAt = match.start - from;
    const qsizetype endAt = match.end - from;
    const qsizetype lineBreakBefore = near.first(startAt).lastIndexOf('\n');
    const qsizetype lineStart = lineBreakBefore < 0 ? 0 : lineBreakBefore + 1;
    qsizetype lineEnd = near.sliced(endAt).indexOf('\r');
    lineEnd = lineEnd < 0 ? near.size() : endAt + lineEnd;
    FolderMatch row;
    row.line = line;
    row.match = match;
    row.text = codepage::toUnicode(near.sliced(lineStart, lineEnd - lineStart));
    // Byte offsets serve as character positions here, which holds while toUnicode gives one
    // character per byte.
    row.markStart = startAt - lineStart;
    row.markEnd = endAt - lineStart;
    return row;
}

} // namespace

bool findInBase(const TextFinder &finder, qsizetype mostListed, BaseFindings &findings, const std::stop_token &stop)
{
    const SnapshotBytes &bytes = finder.bytes();
    QByteArray buffer;
    // lines are counted on from one match to the next
    qsizetype line = 1;
    qsizetype lineStart = 0;
    qsizetype counted = 0;
    return finder.forEachIn(0, finder.size(), [&](const FindMatch &match) {
        ++findings.count;
        if (qsizetype(findings.matches.size()) < mostListed) {
            const qsizetype breaks = bytes.countOf('\n', counted, match.start);
            if (breaks > 0) {
                // In "ab\r\ncd" a match on "d" at 5 passes one break: line becomes 2, lineStart
                // walks back to 4 and the column is 1. The break just counted guarantees that the
                // walk ends.
                line += breaks;
                lineStart = match.start;
                while (bytes.at(lineStart - 1) != '\n')
                    --lineStart;
            }
            counted = match.start;
            findings.matches.push_back(rowOf(bytes, match, line, buffer));
            findings.matches.back().column = match.start - lineStart;
        }
        return true;
    }, stop);
}
