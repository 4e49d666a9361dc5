#pragma once

#include "Measure.h"

#include <string>
#include <vector>

// printf into a std::string.
std::string format(const char *pattern, ...) __attribute__((format(printf, 1, 2)));

// "24 KiB", "1 MiB", "32 MiB", "1 GiB"
std::string sizeLabel(long long bytes);

// "0.42 ms", "12.3 ms", "1.24 s"
std::string timeLabel(double ms);

// "1.49×", "127×"
std::string ratioLabel(double ratio);

// The printed result: one Markdown table per section, each figure beside the
// floor measured in the same run and the ratio between them.
class ResultTable
{
public:
    struct Row
    {
        std::string figure;
        std::string size;
        std::string value;
        std::string rate;
        std::string floorName;
        std::string floorValue;
        std::string ratio;
        std::string target;
    };

    void section(const std::string &title, const std::string &note = {});
    void add(Row row);

    // A timed figure beside its timed floor; bytes > 0 adds MB/s to both.
    void addTimed(const std::string &figure, long long bytes, const Samples &measured,
                  const std::string &floorName, const Samples &floor, const std::string &target = {});

    void addNote(const std::string &note);

    // Prints what was added since the last flush.
    void flush();

private:
    struct Section
    {
        std::string title;
        std::string note;
        std::vector<Row> rows;
        std::vector<std::string> notes;
    };
    std::vector<Section> sections_;
};

// "met" or "NOT met" after the target's text.
std::string verdict(const std::string &target, bool met);
