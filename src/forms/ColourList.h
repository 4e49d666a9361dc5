#pragma once

#include <QComboBox>

// The list of the sixteen basic colours, each with its swatch and its Polish
// name. A screen reader reads the chosen colour's name as the list's text
// (see ColourListAccessible), and hears each new one as a change of it.
class ColourList final : public QComboBox
{
    Q_OBJECT

public:
    explicit ColourList(QWidget *parent);

    void showColour(const QColor &colour);
    QColor chosenColour(int index) const;

private:
    void tellOfNewName();

    QString toldName_;
};
