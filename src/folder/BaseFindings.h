#pragma once

#include "text/find/TextFinder.h"

#include <QString>

#include <filesystem>
#include <stop_token>
#include <vector>

// One base of the list for a search of them all: its name as the list shows
// it and where it lies.
struct FolderBase
{
    QString name;
    std::filesystem::path path;
};

// A match with its line, as a row of the results shows it.
struct FolderMatch
{
    // the line's number, from 1
    qsizetype line = 0;
    // where the match starts in its line, in bytes: with the line, where to
    // look for it again once the bytes before it have moved
    qsizetype column = 0;
    // the match's bytes in the base's text, as the viewer holds it
    FindMatch match;
    // the line, or the part of a long one around the match
    QString text;
    // where the match lies in text, in characters
    qsizetype markStart = 0;
    qsizetype markEnd = 0;
};

// What a search found in one base: its matches, or why it could not be read.
struct BaseFindings
{
    // its place in the list searched
    int entry = -1;
    QString name;
    qsizetype count = 0;
    // one for each match up to as many as the search lists, in the text's order
    std::vector<FolderMatch> matches;
    // the error text when the base could not be read; then nothing was searched
    QString error;
};

// At most how many characters of a long line a row shows before the match
// and after it.
constexpr qsizetype excerptBefore = 100;
constexpr qsizetype excerptAfter = 200;

// Counts every match of finder's text into findings and lists the first
// mostListed of them. False when stopped.
bool findInBase(const TextFinder &finder, qsizetype mostListed, BaseFindings &findings, const std::stop_token &stop = {});
