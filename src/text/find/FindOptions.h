#pragma once

// The toggles of a find: all off finds a word whatever its case and marks.
struct FindOptions
{
    // "Wielkość liter": upper and lower case are different letters.
    bool matchCase = false;
    // "Polskie litery": a letter with a mark is not the letter without it.
    bool matchMarks = false;
    // "Całe słowa": a match neither starts nor ends inside a word.
    bool wholeWords = false;

    friend bool operator==(const FindOptions &, const FindOptions &) = default;
};
