/*
 * A table of ColorCount colours, one per TIndex value, read through Color or the named getters.
 * SetColor changes one entry and repaints the owner, while Assign copies the whole table and
 * repaints nothing. Copy construction and assignment are deleted, so Assign is the only way to
 * copy a set, and it leaves each set's owner as it was.
 */
#pragma once

#include <QColor>
#include <QPointer>
#include <QWidget>

#include <array>

// The colour set of the month calendar and its day grid. A change repaints the owner.
class TMonthCalColors
{
public:
    // The enumerator order is the array index, and ColorCount must stay last so that the array has
    // exactly one slot per colour.
    enum TIndex
    {
        BackColorIndex,
        TextColorIndex,
        TitleBackColorIndex,
        TitleTextColorIndex,
        MonthBackColorIndex,
        TrailingTextColorIndex,
        HighlightColorIndex,
        BorderColorIndex,
        CircleColorIndex,
        CommentBackColorIndex,
        SatuderColorIndex,
        ColorCount
    };

    explicit TMonthCalColors(QWidget *AOwner = nullptr);
    TMonthCalColors(const TMonthCalColors &) = delete;
    TMonthCalColors &operator=(const TMonthCalColors &) = delete;

    // Copies the colours only; the owner stays and is not repainted.
    void Assign(const TMonthCalColors &ASource);

    QColor Color(int AIndex) const { return FColors.at(AIndex); }
    void SetColor(int AIndex, const QColor &AValue);

    QColor BackColor() const { return Color(BackColorIndex); }
    QColor TextColor() const { return Color(TextColorIndex); }
    QColor TitleBackColor() const { return Color(TitleBackColorIndex); }
    QColor TitleTextColor() const { return Color(TitleTextColorIndex); }
    QColor MonthBackColor() const { return Color(MonthBackColorIndex); }
    QColor TrailingTextColor() const { return Color(TrailingTextColorIndex); }
    QColor HighlightColor() const { return Color(HighlightColorIndex); }
    QColor BorderColor() const { return Color(BorderColorIndex); }
    QColor CircleColor() const { return Color(CircleColorIndex); }
    QColor CommentBackColor() const { return Color(CommentBackColorIndex); }
    QColor SatuderColor() const { return Color(SatuderColorIndex); }

    QWidget *Owner() const { return FOwner; }

private:
    // A QPointer reads as null once the owner widget is destroyed, and SetColor then skips the
    // repaint.
    QPointer<QWidget> FOwner;
    std::array<QColor, ColorCount> FColors;
};
