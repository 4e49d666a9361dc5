/*
 * Collects figures as text and prints them as Markdown tables. Numbers become labels before a row
 * is stored, so flush() has only strings to print. A section has to be opened before rows or notes
 * are added, as both go to the last one, and flush() drops the sections, so the next table has to
 * open a new one.
 */
#include "ResultTable.h"

#include <cstdarg>
#include <cstdio>

std::string format(const char *pattern, ...)
{
    va_list args;
    va_start(args, pattern);
    // Longer results are cut to 511 characters, so a long section note has to be passed as it is.
    char buffer[512];
    vsnprintf(buffer, sizeof buffer, pattern, args);
    va_end(args);
    return buffer;
}

std::string sizeLabel(long long bytes)
{
    // A unit is taken only when it divides the size: 1,572,864 bytes are 1536 KiB, and 1,500 bytes
    // stay 1500 B.
    if (bytes >= 1024LL * 1024 * 1024 && bytes % (1024LL * 1024 * 1024) == 0)
        return format("%lld GiB", bytes / (1024LL * 1024 * 1024));
    if (bytes >= 1024 * 1024 && bytes % (1024 * 1024) == 0)
        return format("%lld MiB", bytes / (1024 * 1024));
    if (bytes >= 1024 && bytes % 1024 == 0)
        return format("%lld KiB", bytes / 1024);
    return format("%lld B", bytes);
}

std::string timeLabel(double ms)
{
    // The decimals change with the size to keep the label short: 12.34 becomes 12.3 ms and 0.05
    // becomes 50.0 µs.
    if (ms >= 1000)
        return format("%.2f s", ms / 1000);
    if (ms >= 10)
        return format("%.1f ms", ms);
    if (ms >= 0.1)
        return format("%.2f ms", ms);
    return format("%.1f µs", ms * 1000);
}

namespace {

std::string rateLabel(long long bytes, double ms)
{
    if (bytes <= 0 || ms <= 0)
        return {};
    // Millions of bytes, not MiB: 268,435,456 bytes in 100 ms give 2684 MB/s.
    const double mbPerSecond = double(bytes) / 1e6 / (ms / 1000);
    return mbPerSecond >= 100 ? format("%.0f MB/s", mbPerSecond) : format("%.1f MB/s", mbPerSecond);
}

} // namespace

std::string ratioLabel(double ratio)
{
    return ratio < 10 ? format("%.2f×", ratio) : format("%.0f×", ratio);
}

std::string verdict(const std::string &target, bool met)
{
    return target + (met ? ": met" : ": **NOT met**");
}

void ResultTable::section(const std::string &title, const std::string &note)
{
    sections_.push_back({title, note, {}, {}});
}

void ResultTable::add(Row row)
{
    sections_.back().rows.push_back(std::move(row));
}

void ResultTable::addTimed(const std::string &figure, long long bytes, const Samples &measured,
                           const std::string &floorName, const Samples &floor, const std::string &target)
{
    Row row;
    row.figure = figure;
    row.size = bytes > 0 ? sizeLabel(bytes) : std::string();
    row.value = timeLabel(measured.median());
    row.rate = rateLabel(bytes, measured.median());
    // Without floor samples the three floor and ratio columns stay blank.
    if (!floor.isEmpty()) {
        row.floorName = floorName;
        row.floorValue = timeLabel(floor.median());
        if (const std::string floorRate = rateLabel(bytes, floor.median()); !floorRate.empty())
            row.floorValue += " (" + floorRate + ")";
        // Measured over floor, so 300 ms against 40 ms is 7.50×, and lower is better.
        row.ratio = floor.median() > 0 ? ratioLabel(measured.median() / floor.median()) : std::string();
    }
    row.target = target;
    add(std::move(row));
}

void ResultTable::addNote(const std::string &note)
{
    sections_.back().notes.push_back(note);
}

void ResultTable::flush()
{
    for (const Section &s : sections_) {
        std::printf("\n### %s\n\n", s.title.c_str());
        if (!s.note.empty())
            std::printf("%s\n\n", s.note.c_str());
        std::printf("| Figure | Size | Median | Rate | Floor | Floor median | Ratio | Target |\n");
        std::printf("|---|---|---|---|---|---|---|---|\n");
        // Cells are printed as they are, so a vertical bar in one would start a new column.
        for (const Row &r : s.rows)
            std::printf("| %s | %s | %s | %s | %s | %s | %s | %s |\n", r.figure.c_str(), r.size.c_str(),
                        r.value.c_str(), r.rate.c_str(), r.floorName.c_str(), r.floorValue.c_str(),
                        r.ratio.c_str(), r.target.c_str());
        for (const std::string &note : s.notes)
            std::printf("\n%s\n", note.c_str());
    }
    std::fflush(stdout);
    sections_.clear();
}
