#pragma once

#include <QFont>
#include <QTextLayout>

#include <map>
#include <memory>

class TextModel;

// The layouts of the lines a view shows, each wrapped at the view's width
// and made only when first asked for, so a text of any size costs only the
// lines seen. The font or the width changing drops them all.
class LineLayouts
{
public:
    explicit LineLayouts(const TextModel &model) : model_(model) {}

    void setFont(const QFont &font);
    void setWidth(qreal width);
    void forget() { layouts_.clear(); }
    // An edit in line leaves the lines before it as they were.
    void forgetFrom(qsizetype line) { layouts_.erase(layouts_.lower_bound(line), layouts_.end()); }

    // The line's layout, its first row at (0, 0).
    QTextLayout &of(qsizetype line);
    qreal heightOf(qsizetype line) { return of(line).boundingRect().height(); }

private:
    const TextModel &model_;
    QFont font_;
    qreal width_ = 0;
    std::map<qsizetype, std::unique_ptr<QTextLayout>> layouts_;
};
