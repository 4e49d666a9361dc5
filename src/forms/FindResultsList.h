#pragma once

#include <QListView>

// The list of what a search in every base found, under the viewer: each
// match's row with the match marked. Enter or a double click on a row asks
// to open it; Esc closes the find as in the bar.
class FindResultsList final : public QListView
{
    Q_OBJECT

public:
    explicit FindResultsList(QWidget *parent = nullptr);

signals:
    void openAsked(int row);
    void closeAsked();

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
};
