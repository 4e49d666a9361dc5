#pragma once

#include <QStringList>

// The menu's captions as Qt shows them, each item with its access letter
// marked: in menu order, an item takes the first digit or letter A to Z of
// its caption (either case) that no earlier item holds. An "&" of a caption
// is doubled so it shows as itself. Separators ("-" or empty) and captions
// with no free letter get none.
QStringList withAccessLetters(const QStringList &captions);
