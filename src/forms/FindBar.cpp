#include "forms/FindBar.h"

#include "forms/FindField.h"
#include "forms/SpokenNotice.h"

#include <QBoxLayout>
#include <QCheckBox>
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

    // three rows, so every caption fits the viewer's column at the window's
    // first width: the query, the toggles, and what the search found
    auto *rows = new QVBoxLayout(this);
    rows->setContentsMargins(4, 3, 4, 3);
    rows->setSpacing(2);
    auto *query = new QHBoxLayout;
    query->addWidget(label);
    query->addWidget(field, 1);
    query->addWidget(previous);
    query->addWidget(next);
    auto *toggles = new QHBoxLayout;
    for (QCheckBox *box : {matchCase, matchMarks, wholeWords, everyBase})
        toggles->addWidget(box);
    toggles->addStretch(1);
    auto *found = new QHBoxLayout;
    found->addWidget(count);
    found->addWidget(note, 1);
    for (QHBoxLayout *row : {query, toggles, found})
        rows->addLayout(row);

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
