#include "forms/FindBar.h"

#include "forms/FindField.h"
#include "forms/SpokenNotice.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>

namespace {

QCheckBox *toggle(const QString &caption, QWidget *bar)
{
    auto *box = new QCheckBox(caption, bar);
    box->setAccessibleName(QString(caption).remove(u'&'));
    return box;
}

} // namespace

// Each access letter is one that neither the window's buttons nor its
// context menu hold (K, P; D, Z, A, F, P, K).
FindBar::FindBar(QWidget *parent)
    : QFrame(parent)
{
    setFrameStyle(QFrame::Panel | QFrame::Raised);
    setAccessibleName(QStringLiteral("Wyszukiwanie"));

    label = new QLabel(QStringLiteral("&Szukaj:"), this);
    field = new FindField(this);
    field->setAccessibleName(QStringLiteral("Szukaj"));
    label->setBuddy(field);
    previous = new QPushButton(QStringLiteral("P&oprzedni"), this);
    next = new QPushButton(QStringLiteral("&Następny"), this);
    for (QPushButton *button : {previous, next}) {
        button->setAccessibleName(button->text().remove(u'&'));
        button->setAutoDefault(true);
    }
    count = new QLabel(this);
    count->setAccessibleName(QStringLiteral("Wyniki"));
    count->setMinimumWidth(count->fontMetrics().horizontalAdvance(QStringLiteral("999999 z 999999")));
    note = new QLabel(this);
    // beside the bar, so F3 with the bar closed is told too
    notice = new SpokenNotice(parent ? parent : this);
    matchCase = toggle(QStringLiteral("&Wielkość liter"), this);
    matchMarks = toggle(QStringLiteral("Po&lskie litery"), this);
    wholeWords = toggle(QStringLiteral("&Całe słowa"), this);
    everyBase = toggle(QStringLiteral("We wszystkich &bazach"), this);

    auto *grid = new QGridLayout(this);
    grid->setContentsMargins(4, 3, 4, 3);
    grid->setVerticalSpacing(2);
    grid->addWidget(label, 0, 0);
    grid->addWidget(field, 0, 1, 1, 2);
    grid->addWidget(previous, 0, 3);
    grid->addWidget(next, 0, 4);
    grid->addWidget(count, 0, 5);
    grid->addWidget(matchCase, 1, 1);
    grid->addWidget(matchMarks, 1, 2);
    grid->addWidget(wholeWords, 1, 3, 1, 2);
    grid->addWidget(note, 1, 0);
    grid->addWidget(everyBase, 1, 5);
    grid->setColumnStretch(1, 1);
    grid->setColumnStretch(2, 1);

    connect(previous, &QPushButton::clicked, this, &FindBar::previousAsked);
    connect(next, &QPushButton::clicked, this, &FindBar::nextAsked);
    connect(field, &QLineEdit::textEdited, this, &FindBar::queryEdited);
    for (QCheckBox *box : {matchCase, matchMarks, wholeWords})
        connect(box, &QCheckBox::toggled, this, &FindBar::queryEdited);
}

QString FindBar::query() const
{
    return field->text();
}

FindOptions FindBar::options() const
{
    return {matchCase->isChecked(), matchMarks->isChecked(), wholeWords->isChecked()};
}

void FindBar::showCount(const QString &text)
{
    count->setText(text);
    count->setAccessibleName(text.isEmpty() ? QStringLiteral("Wyniki") : text);
}

void FindBar::showNote(const QString &text)
{
    note->setText(text);
}

// A screen reader hears nothing of the viewer's caret while the field has
// the focus, nor of a label's new text.
void FindBar::tell(const QString &text)
{
    notice->say(text);
}

QList<QWidget *> FindBar::tabOrder() const
{
    return {field, previous, next, matchCase, matchMarks, wholeWords, everyBase};
}

// Enter in the field or on a toggle goes on to the next match, Shift+Enter
// back; a button takes Enter as its own press.
void FindBar::keyPressEvent(QKeyEvent *event)
{
    const bool shift = event->modifiers() & Qt::ShiftModifier;
    switch (event->key()) {
    case Qt::Key_Escape:
        emit closeAsked();
        return;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        emit(shift ? previousAsked() : nextAsked());
        return;
    default:
        QFrame::keyPressEvent(event);
    }
}
