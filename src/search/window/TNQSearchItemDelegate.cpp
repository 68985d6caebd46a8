/*
 * Paints each search result as a colour swatch beside two lines of text, a bold caption and a line
 * of the memo, with the match in each line drawn in a marked font. sizeHint gives every row the
 * same height, whatever the index. paint lets the style draw the item's background and selection,
 * then draws the swatch and both lines from the item's roles. pcDrawMarked splits a text into the
 * part before the match, the match and the rest, and draws them left to right until the width runs
 * out.
 */
#include "TNQSearchItemDelegate.h"

#include <QApplication>
#include <QPainter>

namespace {
constexpr int kMargin = 4;
constexpr int kSwatch = 14;
} // namespace

TNQSearchItemDelegate::TNQSearchItemDelegate(QObject *AParent) : QStyledItemDelegate(AParent) {}

QSize TNQSearchItemDelegate::sizeHint(const QStyleOptionViewItem &AOption,
                                      const QModelIndex &) const
{
    const int line = AOption.fontMetrics.height();
    // The height is top margin, caption, gap, line and bottom margin: with 16-pixel lines that is
    // 2 * 16 + 3 * 4 = 44.
    return {200, 2 * line + 3 * kMargin};
}

void TNQSearchItemDelegate::paint(QPainter *APainter, const QStyleOptionViewItem &AOption,
                                  const QModelIndex &AIndex) const
{
    QStyleOptionViewItem option = AOption;
    initStyleOption(&option, AIndex);
    // Without text the style draws only the background, selection and focus, and the two lines
    // below are drawn in their own fonts.
    option.text.clear();
    const QWidget *widget = option.widget;
    QStyle *style = widget ? widget->style() : QApplication::style();
    style->drawControl(QStyle::CE_ItemViewItem, &option, APainter, widget);

    APainter->save();
    const QRect r = option.rect.adjusted(kMargin, kMargin, -kMargin, -kMargin);
    const int line = option.fontMetrics.height();
    // The swatch is centred on the caption line: with a 16-pixel line and kSwatch 14 it starts 1
    // pixel below r.top().
    const QRect swatch(r.left(), r.top() + (line - kSwatch) / 2, kSwatch, kSwatch);
    APainter->setPen(option.palette.color(QPalette::Mid));
    APainter->setBrush(AIndex.data(roleColor).value<QColor>());
    // One pixel smaller, so that the outline drawRect paints stays inside the 14-pixel square.
    APainter->drawRect(swatch.adjusted(0, 0, -1, -1));

    const bool isSelected = option.state & QStyle::State_Selected;
    APainter->setPen(option.palette.color(isSelected ? QPalette::HighlightedText : QPalette::Text));
    const int textLeft = swatch.right() + 1 + kMargin;
    QFont captionFont = option.font;
    captionFont.setBold(true);
    pcDrawMarked(APainter, QRect(textLeft, r.top(), r.right() - textLeft, line), captionFont,
                 AIndex.data(roleCaption).toString(), AIndex.data(roleCaptionMatch).toPoint());
    // The second line starts one margin below the caption.
    pcDrawMarked(APainter, QRect(textLeft, r.top() + line + kMargin, r.right() - textLeft, line),
                 option.font, AIndex.data(roleLine).toString(),
                 AIndex.data(roleLineMatch).toPoint());
    APainter->restore();
}

// The text with the match (x: start, y: length) in bold and underlined, cut at the right edge.
void TNQSearchItemDelegate::pcDrawMarked(QPainter *APainter, const QRect &ARect, const QFont &AFont,
                                         const QString &AText, const QPoint &AMatch) const
{
    QFont marked = AFont;
    marked.setBold(true);
    if (AFont.bold())
        marked.setUnderline(true); // a bold caption shows its match by the underline
    // A length of 0, which is also what a null QPoint from an empty role gives, means no match:
    // the whole text goes into the first part.
    const bool hasMatch = AMatch.y() > 0;
    const QString parts[3] = {hasMatch ? AText.left(AMatch.x()) : AText,
                              hasMatch ? AText.mid(AMatch.x(), AMatch.y()) : QString(),
                              hasMatch ? AText.mid(AMatch.x() + AMatch.y()) : QString()};
    int x = ARect.left();
    // Each part is elided to the width still left, so a long first part can push the match out of
    // sight; the loop stops once x reaches the right edge.
    for (int i = 0; i < 3 && x < ARect.right(); ++i) {
        if (parts[i].isEmpty())
            continue;
        const QFont &font = i == 1 ? marked : AFont;
        const QFontMetrics metrics(font);
        const QString shown = metrics.elidedText(parts[i], Qt::ElideRight, ARect.right() - x);
        APainter->setFont(font);
        APainter->drawText(QRect(x, ARect.top(), ARect.right() - x, ARect.height()),
                           Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, shown);
        // x moves by the width of what was actually drawn, so the next part starts right after the
        // elided text.
        x += metrics.horizontalAdvance(shown);
    }
}
