#include "forms/ColourList.h"

#include "forms/ColourListAccessible.h"

#include <QAccessible>
#include <QPixmap>

#include <array>

namespace {

struct NamedColour
{
    const char *name;
    QRgb rgb;
};

const std::array<NamedColour, 16> basicColours{{
    {"Czarny", 0x000000},
    {"Kasztanowy", 0x800000},
    {"Zielony", 0x008000},
    {"Oliwkowy", 0x808000},
    {"Granatowy", 0x000080},
    {"Purpurowy", 0x800080},
    {"Zielonomodry", 0x008080},
    {"Szary", 0x808080},
    {"Srebrny", 0xC0C0C0},
    {"Czerwony", 0xFF0000},
    {"Limonkowy", 0x00FF00},
    {"Żółty", 0xFFFF00},
    {"Niebieski", 0x0000FF},
    {"Fuksja", 0xFF00FF},
    {"Akwamaryna", 0x00FFFF},
    {"Biały", 0xFFFFFF},
}};

} // namespace

ColourList::ColourList(QWidget *parent)
    : QComboBox(parent)
{
    ColourListAccessible::install();
    setObjectName(QStringLiteral("colourList"));
    for (const NamedColour &colour : basicColours) {
        QPixmap swatch(iconSize());
        swatch.fill(QColor::fromRgb(colour.rgb));
        addItem(QIcon(swatch), QString::fromUtf8(colour.name), QColor::fromRgb(colour.rgb));
    }
    toldName_ = currentText();
    connect(this, &QComboBox::currentIndexChanged, this, &ColourList::tellOfNewName);
}

// A colour outside the list shows none chosen.
void ColourList::showColour(const QColor &colour)
{
    setCurrentIndex(findData(colour));
}

QColor ColourList::chosenColour(int index) const
{
    return itemData(index).value<QColor>();
}

// Qt tells only of a new value, which a screen reader does not read from a
// closed list; a new text that stands selected it speaks. The new name comes
// before the old one goes: told of a selected text removed, it would say
// "selection deleted" before each colour.
void ColourList::tellOfNewName()
{
    const QString newName = currentText();
    QAccessibleTextInsertEvent inserted(this, 0, newName);
    QAccessibleTextRemoveEvent removed(this, int(newName.size()), toldName_);
    toldName_ = newName;
    if (!newName.isEmpty())
        QAccessible::updateAccessibility(&inserted);
    if (!removed.textRemoved().isEmpty())
        QAccessible::updateAccessibility(&removed);
}
