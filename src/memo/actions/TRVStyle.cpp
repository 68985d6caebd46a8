/*
 * Builds the fixed lists of text and paragraph styles once, on first use, and turns a style number
 * into the Qt format that carries it. Style numbers are positions in these lists, and out-of-range
 * numbers are clamped to the nearest style when a format is built. fcFontAt layers a cursor's own
 * character format over the format of its style.
 */
#include "TRVStyle.h"

#include <QTextCursor>
#include <QTextEdit>

namespace {
QList<TRVStyle::TFontInfo> textStyles()
{
    const QString arial = QStringLiteral("Arial");
    QList<TRVStyle::TFontInfo> lst;
    // The order here is the style number; Normal text keeps the default size, weight and black
    // colour.
    lst.append({QStringLiteral("Normal text"), QStringLiteral("굴림")});
    lst.append({QStringLiteral("Heading"), arial, TRVStyle::nDefaultFontSize, true, false, false,
                Qt::blue});
    lst.append({QStringLiteral("Subheading"), arial, TRVStyle::nDefaultFontSize, true, false, false,
                QColor(0, 0, 128)});
    lst.append({QStringLiteral("Keywords"), arial, TRVStyle::nDefaultFontSize, false, true, false,
                QColor(128, 0, 0)});
    lst.append({QStringLiteral("Jump 1"), arial, TRVStyle::nDefaultFontSize, false, false, true,
                QColor(0, 128, 0), true});
    lst.append({QStringLiteral("Jump 2"), arial, TRVStyle::nDefaultFontSize, false, false, true,
                QColor(0, 128, 0), true});
    return lst;
}
} // namespace

const QList<TRVStyle::TFontInfo> &TRVStyle::TextStyles()
{
    // Built once on first call and shared by every caller.
    static const QList<TFontInfo> lst = textStyles();
    return lst;
}

const QList<TRVStyle::TParaInfo> &TRVStyle::ParaStyles()
{
    static const QList<TParaInfo> lst = {{QStringLiteral("Paragraph Style"), Qt::AlignLeft},
                                         {QStringLiteral("Centered"), Qt::AlignHCenter}};
    return lst;
}

QTextCharFormat TRVStyle::fcTextFormat(int AnStyle)
{
    const TFontInfo &info = TextStyles().at(qBound(0, AnStyle, int(TextStyles().size()) - 1));
    QTextCharFormat fmt;
    fmt.setFontFamilies({info.FontName});
    fmt.setFontPointSize(info.nSize);
    fmt.setFontWeight(info.isBold ? QFont::Bold : QFont::Normal);
    fmt.setFontItalic(info.isItalic);
    fmt.setFontUnderline(info.isUnderline);
    fmt.setForeground(info.Color);
    fmt.setProperty(nTextStyleProperty, AnStyle);
    return fmt;
}

QTextBlockFormat TRVStyle::fcParaFormat(int AnStyle)
{
    const TParaInfo &info = ParaStyles().at(qBound(0, AnStyle, int(ParaStyles().size()) - 1));
    QTextBlockFormat fmt;
    fmt.setAlignment(info.Alignment);
    fmt.setProperty(nParaStyleProperty, AnStyle);
    return fmt;
}

int TRVStyle::fcTextStyleNo(const QTextCharFormat &AFormat)
{
    return AFormat.hasProperty(nTextStyleProperty) ? AFormat.intProperty(nTextStyleProperty) : -1;
}

QFont TRVStyle::fcFontAt(const QTextCursor &ACursor, const QFont &ADefault)
{
    const QTextCharFormat own = ACursor.charFormat();
    QTextCharFormat fmt;
    const int nStyle = fcTextStyleNo(own);
    // An unknown or missing style number adds nothing, and only the text's own format counts.
    if (nStyle >= 0 && nStyle < TextStyles().size())
        fmt = fcTextFormat(nStyle);
    // merge lets properties set in the text's own format win over the style's.
    fmt.merge(own);
    // Anything neither format sets comes from ADefault.
    return fmt.font().resolve(ADefault);
}

void TRVStyle::pcApplyTo(QTextEdit *AEditor)
{
    const TFontInfo &normal = TextStyles().constFirst();
    QFont font(normal.FontName);
    font.setPointSize(normal.nSize);
    AEditor->setFont(font);
}
