#include "forms/RememberingFontDialog.h"

#include "forms/ColourList.h"
#include "forms/DialogPlacement.h"
#include "forms/FontInPixels.h"
#include "forms/StandInFont.h"

#include <QApplication>
#include <QBoxLayout>
#include <QCheckBox>
#include <QFontDialog>
#include <QFontInfo>
#include <QLabel>
#include <QLineEdit>

namespace {

// Qt's dialog keeps underline and strike-out in a box of effects; the
// colour joins them there, as a font dialog's effects usually hold it.
QBoxLayout *effectsOf(QFontDialog &dialog)
{
    const auto *effect = dialog.findChild<QCheckBox *>();
    return effect ? qobject_cast<QBoxLayout *>(effect->parentWidget()->layout()) : nullptr;
}

// Tab reaches the colours after the other effects, not after the dialog's
// buttons: the check boxes come in the focus chain as they were made.
void tabToColoursAfterTheEffects(QFontDialog &dialog, QComboBox *colours)
{
    const QList<QCheckBox *> effects = dialog.findChildren<QCheckBox *>();
    if (!effects.isEmpty())
        QWidget::setTabOrder(effects.last(), colours);
}

void showInSample(QFontDialog &dialog, const QColor &colour)
{
    if (auto *sample = dialog.findChild<QLineEdit *>(QStringLiteral("qt_fontDialog_sampleEdit"))) {
        QPalette palette = sample->palette();
        palette.setColor(QPalette::Text, colour);
        sample->setPalette(palette);
    }
}

// Adds the labelled colour list, showing colour; only a colour the user
// picks from it replaces colour.
void addColourList(QFontDialog &dialog, QColor &colour)
{
    auto *label = new QLabel(QStringLiteral("Kolor:"), &dialog);
    auto *colours = new ColourList(&dialog);
    label->setBuddy(colours);
    QLayout *effects = effectsOf(dialog);
    if (!effects)
        effects = dialog.layout();
    effects->addWidget(label);
    effects->addWidget(colours);
    tabToColoursAfterTheEffects(dialog, colours);

    colours->showColour(colour);
    showInSample(dialog, colour);
    QObject::connect(colours, &QComboBox::activated, &dialog, [&dialog, &colour, colours](int index) {
        colour = colours->chosenColour(index);
        showInSample(dialog, colour);
    });
}

// The dialog's own font at its first use: the windows' face at 8 points, regular.
QFont firstFont()
{
    QFont font = standInFont(11);
    font.setPointSize(8); // the dialog offers sizes in points
    // Qt's dialog finds the style by its name, which for the regular face
    // differs from family to family ("Regular", "Book")
    font.setStyleName(QFontInfo(font).styleName());
    return font;
}

} // namespace

RememberingFontDialog::RememberingFontDialog()
    : lastColour_(QApplication::palette().color(QPalette::WindowText))
{
}

std::optional<TextLook> RememberingFontDialog::run()
{
    QFontDialog dialog;
    dialog.setOption(QFontDialog::DontUseNativeDialog);
    dialog.setCurrentFont(lastFont_.value_or(firstFont()));

    QColor chosenColour = lastColour_;
    addColourList(dialog, chosenColour);
    placeModalDialog(dialog);
    keepAbove(dialog, window_);
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    lastFont_ = dialog.selectedFont();
    lastColour_ = chosenColour;
    return TextLook{fontInPixels(*lastFont_), lastColour_};
}
