#pragma once

#include "viewer/FindBarView.h"

#include <QFrame>

class FindField;
class SpokenNotice;
class QCheckBox;
class QLabel;
class QPushButton;

// The find bar at the foot of the viewer's column: the field, the two
// moves, the toggles and the count. It lays out and tells of the user's
// keys; the find commands decide.
class FindBar final : public QFrame, public FindBarView
{
    Q_OBJECT

public:
    explicit FindBar(QWidget *parent = nullptr);

    QLabel *label;
    FindField *field;
    QPushButton *previous;
    QPushButton *next;
    QLabel *count;
    QLabel *note;
    QCheckBox *matchCase;
    QCheckBox *matchMarks;
    QCheckBox *wholeWords;
    QCheckBox *everyBase;
    // what a screen reader is told of the search
    SpokenNotice *notice;

    QString query() const override;
    FindOptions options() const override;
    void showCount(const QString &text) override;
    void showNote(const QString &text) override;
    void tell(const QString &text) override;

    // The controls in the order Tab takes them.
    QList<QWidget *> tabOrder() const;

signals:
    void nextAsked();
    void previousAsked();
    void closeAsked();
    // the query or a toggle of the shown base's search changed
    void queryEdited();

protected:
    void keyPressEvent(QKeyEvent *event) override;
};
