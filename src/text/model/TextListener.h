#pragma once

#include <QtGlobal>

// At position, removed bytes of the text gave way to inserted new ones.
struct TextChange
{
    qsizetype position = 0;
    qsizetype removed = 0;
    qsizetype inserted = 0;

    friend bool operator==(const TextChange &, const TextChange &) = default;
};

// What a view or an accessibility adapter hears of a text model: each change
// of its text as it is made, and each change of its selection after that.
class TextListener
{
public:
    virtual ~TextListener() = default;
    // Just before the change, while what it removes can still be read.
    virtual void textChanging(const TextChange &) {}
    virtual void textChanged(const TextChange &change) = 0;
    virtual void selectionChanged() = 0;
};
