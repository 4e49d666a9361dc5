#pragma once

#include <QLabel>

class QTextLayout;

// The message box's text as plain text, tabs expanded, broken at word
// boundaries, and inside a word only where the word alone is wider than a
// line. QLabel never breaks inside a word, so it cuts off a long path.
class MessageText final : public QLabel
{
    Q_OBJECT

public:
    explicit MessageText(const QString &text);

    // The width of the longest line when nothing is broken.
    int naturalWidth() const;

    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    // Breaks the text into lines no wider than width and gives their height.
    int layOut(QTextLayout &layout, int width) const;
};
