/*
 * Encodes the QVariant values found in text format properties as a one-byte tag followed by a
 * payload, and decodes them again. fcWrite and fcRead are the entry points; they recurse through
 * fcWriteValue and fcReadValue. Those hand colours, brushes, pens and gradients to helpers that
 * read and write the fields in the same order. Reading checks each enum field against its range
 * before casting, and it rejects unknown tags, lists nested too deep and oversized stop counts. A
 * value whose type the writer cannot encode makes it return false, and the partial output is
 * removed.
 */
#include "TNQFormatValueCodec.h"

#include "TNQByteReader.h"
#include "TNQByteWriter.h"

#include <QBrush>
#include <QBuffer>
#include <QColor>
#include <QImage>
#include <QPen>
#include <QPixmap>
#include <QTextFormat>
#include <QTextOption>
#include <QTransform>

namespace {

// Each tag's number is its position counted from 1 and is stored in data. Inserting or reordering
// entries therefore changes what existing bytes mean.
enum TValueTag : quint8
{
    tagBool = 1,
    tagInt,
    tagUInt,
    tagLongLong,
    tagULongLong,
    tagDouble,
    tagFloat,
    tagString,
    tagStringList,
    tagColor,
    tagBrush,
    tagPen,
    tagTextLength,
    tagList,
    tagTab,
    tagByteArray,
};

// Lists inside lists are not used by text formats; the limit keeps corrupt input shallow.
constexpr int nMaxListDepth = 3;
// The smallest encoded value is two bytes: the tag plus a bool's single byte, or an invalid
// colour's single flag byte.
constexpr qsizetype nMinValueSize = 2;
// Enforced only when reading. The writer puts out however many stops the gradient has.
constexpr int nMaxGradientStops = 4096;

// A validity flag comes first. An invalid colour stores no channels, and a valid one stores four
// 16-bit channels, keeping full rgba64 precision.
void pcWriteColor(TNQByteWriter &AWriter, const QColor &AColor)
{
    AWriter.pcWriteU8(AColor.isValid() ? 1 : 0);
    if (!AColor.isValid())
        return;
    const QRgba64 rgba = AColor.rgba64();
    AWriter.pcWriteU16(rgba.red());
    AWriter.pcWriteU16(rgba.green());
    AWriter.pcWriteU16(rgba.blue());
    AWriter.pcWriteU16(rgba.alpha());
}

bool fcReadColor(TNQByteReader &AReader, QColor &AColor)
{
    const quint8 nValid = AReader.fcReadU8();
    // Flag values other than 0 or 1 are rejected rather than read as valid.
    if (nValid > 1)
        return false;
    if (nValid == 0) {
        AColor = QColor();
        return AReader.fcOK();
    }
    const quint16 nRed = AReader.fcReadU16();
    const quint16 nGreen = AReader.fcReadU16();
    const quint16 nBlue = AReader.fcReadU16();
    const quint16 nAlpha = AReader.fcReadU16();
    AColor = QColor::fromRgba64(nRed, nGreen, nBlue, nAlpha);
    return AReader.fcOK();
}

void pcWritePoint(TNQByteWriter &AWriter, const QPointF &APoint)
{
    AWriter.pcWriteDouble(APoint.x());
    AWriter.pcWriteDouble(APoint.y());
}

QPointF fcReadPoint(TNQByteReader &AReader)
{
    const double x = AReader.fcReadDouble();
    const double y = AReader.fcReadDouble();
    return {x, y};
}

void pcWriteTransform(TNQByteWriter &AWriter, const QTransform &ATransform)
{
    // All nine matrix entries are written row by row, m11 to m33, the same order fcReadTransform
    // passes them to the QTransform constructor.
    for (double d :
         {ATransform.m11(), ATransform.m12(), ATransform.m13(), ATransform.m21(), ATransform.m22(),
          ATransform.m23(), ATransform.m31(), ATransform.m32(), ATransform.m33()})
        AWriter.pcWriteDouble(d);
}

QTransform fcReadTransform(TNQByteReader &AReader)
{
    double m[9];
    for (double &d : m)
        d = AReader.fcReadDouble();
    return QTransform(m[0], m[1], m[2], m[3], m[4], m[5], m[6], m[7], m[8]);
}

// The gradient type is not stored: the reader takes it from the brush style written just before.
// Geometry follows the stops, and only linear, radial and conical gradients write any.
void pcWriteGradient(TNQByteWriter &AWriter, const QGradient &AGradient)
{
    AWriter.pcWriteU8(quint8(AGradient.spread()));
    AWriter.pcWriteU8(quint8(AGradient.coordinateMode()));
    AWriter.pcWriteU8(quint8(AGradient.interpolationMode()));
    const QGradientStops stops = AGradient.stops();
    AWriter.pcWriteU32(quint32(stops.size()));
    for (const QGradientStop &stop : stops) {
        AWriter.pcWriteDouble(stop.first);
        pcWriteColor(AWriter, stop.second);
    }
    switch (AGradient.type()) {
    case QGradient::LinearGradient: {
        const auto &g = static_cast<const QLinearGradient &>(AGradient);
        pcWritePoint(AWriter, g.start());
        pcWritePoint(AWriter, g.finalStop());
        break;
    }
    case QGradient::RadialGradient: {
        const auto &g = static_cast<const QRadialGradient &>(AGradient);
        pcWritePoint(AWriter, g.center());
        AWriter.pcWriteDouble(g.centerRadius());
        pcWritePoint(AWriter, g.focalPoint());
        AWriter.pcWriteDouble(g.focalRadius());
        break;
    }
    case QGradient::ConicalGradient: {
        const auto &g = static_cast<const QConicalGradient &>(AGradient);
        pcWritePoint(AWriter, g.center());
        AWriter.pcWriteDouble(g.angle());
        break;
    }
    default:
        break;
    }
}

bool fcReadGradient(TNQByteReader &AReader, Qt::BrushStyle AStyle, QBrush &ABrush)
{
    const quint8 nSpread = AReader.fcReadU8();
    const quint8 nMode = AReader.fcReadU8();
    const quint8 nInterpolation = AReader.fcReadU8();
    if (nSpread > QGradient::RepeatSpread || nMode > QGradient::ObjectMode ||
        nInterpolation > QGradient::ComponentInterpolation)
        return false;
    // 9 matches one stop's smallest encoding: a double position plus an invalid colour's one flag
    // byte.
    const quint32 nStops = AReader.fcReadCount(9);
    if (nStops > nMaxGradientStops)
        return false;
    QGradientStops stops;
    stops.reserve(nStops);
    for (quint32 i = 0; i < nStops; ++i) {
        const double dPos = AReader.fcReadDouble();
        QColor color;
        // The negated range test also rejects a NaN position, since every comparison with NaN is
        // false.
        if (!fcReadColor(AReader, color) || !(dPos >= 0 && dPos <= 1))
            return false;
        stops.append({dPos, color});
    }
    QGradient gradient;
    if (AStyle == Qt::LinearGradientPattern) {
        // The first point is read into a variable because the evaluation order of constructor
        // arguments is unspecified. Two reads inside one call could swap the start and final stop.
        const QPointF start = fcReadPoint(AReader);
        gradient = QLinearGradient(start, fcReadPoint(AReader));
    } else if (AStyle == Qt::RadialGradientPattern) {
        const QPointF center = fcReadPoint(AReader);
        const double dCenterRadius = AReader.fcReadDouble();
        const QPointF focal = fcReadPoint(AReader);
        gradient = QRadialGradient(center, dCenterRadius, focal, AReader.fcReadDouble());
    } else {
        const QPointF center = fcReadPoint(AReader);
        gradient = QConicalGradient(center, AReader.fcReadDouble());
    }
    // Set after construction, because assigning a new gradient object replaces these settings with
    // its own defaults.
    gradient.setSpread(QGradient::Spread(nSpread));
    gradient.setCoordinateMode(QGradient::CoordinateMode(nMode));
    gradient.setInterpolationMode(QGradient::InterpolationMode(nInterpolation));
    gradient.setStops(stops);
    ABrush = QBrush(gradient);
    return AReader.fcOK();
}

void pcWriteBrush(TNQByteWriter &AWriter, const QBrush &ABrush)
{
    // Style, colour and transform always come first. Only gradient brushes add gradient data, and
    // only texture brushes add PNG bytes.
    AWriter.pcWriteU8(quint8(ABrush.style()));
    pcWriteColor(AWriter, ABrush.color());
    pcWriteTransform(AWriter, ABrush.transform());
    if (ABrush.gradient() != nullptr) {
        pcWriteGradient(AWriter, *ABrush.gradient());
    } else if (ABrush.style() == Qt::TexturePattern) {
        QByteArray png;
        QBuffer buffer(&png);
        buffer.open(QIODevice::WriteOnly);
        ABrush.textureImage().save(&buffer, "PNG");
        AWriter.pcWriteBytes(png);
    }
}

bool fcReadBrush(TNQByteReader &AReader, QBrush &ABrush)
{
    // Checked before it becomes a Qt::BrushStyle: a number outside the enumeration's range
    // is no value of it at all.
    const quint8 nStyle = AReader.fcReadU8();
    // Passing this check does not make a style valid. Qt has no styles between
    // ConicalGradientPattern and TexturePattern, so a value such as 20 passes here but matches no
    // branch below and is rejected.
    if (nStyle > Qt::TexturePattern)
        return false;
    const auto style = Qt::BrushStyle(nStyle);
    QColor color;
    if (!fcReadColor(AReader, color))
        return false;
    // The transform is read before the style-specific data because pcWriteBrush writes it first.
    const QTransform transform = fcReadTransform(AReader);
    if (style >= Qt::LinearGradientPattern && style <= Qt::ConicalGradientPattern) {
        if (!fcReadGradient(AReader, style, ABrush))
            return false;
        // The gradient and image brushes are built without a colour, so the stored colour is set
        // afterwards.
        ABrush.setColor(color);
    } else if (style == Qt::TexturePattern) {
        // Bytes that do not decode give a null image rather than a failure.
        const QImage image = QImage::fromData(AReader.fcReadBytes());
        ABrush = QBrush(image);
        ABrush.setColor(color);
    } else if (style >= Qt::NoBrush && style <= Qt::DiagCrossPattern) {
        ABrush = QBrush(color, style);
    } else {
        return false;
    }
    ABrush.setTransform(transform);
    return AReader.fcOK();
}

void pcWritePen(TNQByteWriter &AWriter, const QPen &APen)
{
    AWriter.pcWriteU8(quint8(APen.style()));
    // Cap and join take 16 bits because some of their Qt values, such as SvgMiterJoin at 0x100, do
    // not fit in a byte.
    AWriter.pcWriteU16(quint16(APen.capStyle()));
    AWriter.pcWriteU16(quint16(APen.joinStyle()));
    AWriter.pcWriteU8(APen.isCosmetic() ? 1 : 0);
    AWriter.pcWriteDouble(APen.widthF());
    AWriter.pcWriteDouble(APen.miterLimit());
    AWriter.pcWriteDouble(APen.dashOffset());
    // A dash pattern is stored only for CustomDashLine; other styles store a count of zero.
    const QList<qreal> dashes =
        APen.style() == Qt::CustomDashLine ? APen.dashPattern() : QList<qreal>();
    AWriter.pcWriteU32(quint32(dashes.size()));
    for (qreal d : dashes)
        AWriter.pcWriteDouble(d);
    pcWriteBrush(AWriter, APen.brush());
}

bool fcReadPen(TNQByteReader &AReader, QPen &APen)
{
    const quint8 nStyle = AReader.fcReadU8();
    const quint16 nCap = AReader.fcReadU16();
    const quint16 nJoin = AReader.fcReadU16();
    const quint8 nCosmetic = AReader.fcReadU8();
    // Cap and join values are not contiguous, so they are compared against each allowed value
    // instead of a range.
    if (nStyle > Qt::CustomDashLine ||
        (nCap != Qt::FlatCap && nCap != Qt::SquareCap && nCap != Qt::RoundCap) ||
        (nJoin != Qt::MiterJoin && nJoin != Qt::BevelJoin && nJoin != Qt::RoundJoin &&
         nJoin != Qt::SvgMiterJoin) ||
        nCosmetic > 1)
        return false;
    const double dWidth = AReader.fcReadDouble();
    const double dMiter = AReader.fcReadDouble();
    const double dOffset = AReader.fcReadDouble();
    // 8 matches the size of one stored double.
    const quint32 nDashes = AReader.fcReadCount(8);
    QList<qreal> dashes;
    dashes.reserve(nDashes);
    for (quint32 i = 0; i < nDashes; ++i)
        dashes.append(AReader.fcReadDouble());
    QBrush brush;
    if (!fcReadBrush(AReader, brush))
        return false;
    APen =
        QPen(brush, dWidth, Qt::PenStyle(nStyle), Qt::PenCapStyle(nCap), Qt::PenJoinStyle(nJoin));
    APen.setMiterLimit(dMiter);
    // An empty custom pattern is not applied, and the pen keeps the pattern the constructor gave
    // it.
    if (nStyle == Qt::CustomDashLine && !dashes.isEmpty())
        APen.setDashPattern(dashes);
    APen.setDashOffset(dOffset);
    APen.setCosmetic(nCosmetic == 1);
    return AReader.fcOK();
}

} // namespace

bool TNQFormatValueCodec::fcWrite(TNQByteWriter &AWriter, const QVariant &AValue)
{
    // On failure everything this value wrote is cut off so the caller's stream stays aligned. For
    // example, a list whose third element has an unsupported type has already written its tag,
    // count and first two elements, and all of that is removed.
    const qsizetype nStart = AWriter.fcSize();
    if (fcWriteValue(AWriter, AValue, 0))
        return true;
    AWriter.pcTruncate(nStart);
    return false;
}

bool TNQFormatValueCodec::fcRead(TNQByteReader &AReader, QVariant &AValue)
{
    // The final fcOK check catches a read that ran short even when every field passed its own
    // checks.
    return fcReadValue(AReader, AValue, 0) && AReader.fcOK();
}

bool TNQFormatValueCodec::fcWriteValue(TNQByteWriter &AWriter, const QVariant &AValue, int AnDepth)
{
    const int nType = AValue.userType();
    if (nType == QMetaType::Bool) {
        AWriter.pcWriteU8(tagBool);
        AWriter.pcWriteU8(AValue.toBool() ? 1 : 0);
    } else if (nType == QMetaType::Int) {
        AWriter.pcWriteU8(tagInt);
        AWriter.pcWriteI32(AValue.toInt());
    } else if (nType == QMetaType::UInt) {
        AWriter.pcWriteU8(tagUInt);
        AWriter.pcWriteU32(AValue.toUInt());
    } else if (nType == QMetaType::LongLong) {
        AWriter.pcWriteU8(tagLongLong);
        AWriter.pcWriteI64(AValue.toLongLong());
    } else if (nType == QMetaType::ULongLong) {
        AWriter.pcWriteU8(tagULongLong);
        AWriter.pcWriteU64(AValue.toULongLong());
    } else if (nType == QMetaType::Double) {
        AWriter.pcWriteU8(tagDouble);
        AWriter.pcWriteDouble(AValue.toDouble());
    } else if (nType == QMetaType::Float) {
        // Floats travel as doubles under their own tag, so reading narrows them back and the value
        // keeps its float type.
        AWriter.pcWriteU8(tagFloat);
        AWriter.pcWriteDouble(AValue.toFloat());
    } else if (nType == QMetaType::QString) {
        AWriter.pcWriteU8(tagString);
        AWriter.pcWriteString(AValue.toString());
    } else if (nType == QMetaType::QStringList) {
        const QStringList lst = AValue.toStringList();
        AWriter.pcWriteU8(tagStringList);
        AWriter.pcWriteU32(quint32(lst.size()));
        for (const QString &str : lst)
            AWriter.pcWriteString(str);
    } else if (nType == QMetaType::QByteArray) {
        AWriter.pcWriteU8(tagByteArray);
        AWriter.pcWriteBytes(AValue.toByteArray());
    } else if (nType == QMetaType::QColor) {
        AWriter.pcWriteU8(tagColor);
        pcWriteColor(AWriter, AValue.value<QColor>());
    } else if (nType == QMetaType::QBrush) {
        AWriter.pcWriteU8(tagBrush);
        pcWriteBrush(AWriter, AValue.value<QBrush>());
    } else if (nType == QMetaType::QPen) {
        AWriter.pcWriteU8(tagPen);
        pcWritePen(AWriter, AValue.value<QPen>());
    } else if (nType == QMetaType::QTextLength) {
        const auto length = AValue.value<QTextLength>();
        AWriter.pcWriteU8(tagTextLength);
        AWriter.pcWriteU8(quint8(length.type()));
        AWriter.pcWriteDouble(length.rawValue());
    } else if (nType == qMetaTypeId<QTextOption::Tab>()) {
        const auto tab = AValue.value<QTextOption::Tab>();
        AWriter.pcWriteU8(tagTab);
        AWriter.pcWriteDouble(tab.position);
        AWriter.pcWriteU8(quint8(tab.type));
        AWriter.pcWriteU16(tab.delimiter.unicode());
    } else if (nType == QMetaType::QVariantList && AnDepth < nMaxListDepth) {
        const QVariantList lst = AValue.toList();
        AWriter.pcWriteU8(tagList);
        AWriter.pcWriteU32(quint32(lst.size()));
        for (const QVariant &v : lst)
            if (!fcWriteValue(AWriter, v, AnDepth + 1))
                return false;
    } else {
        return false;
    }
    return true;
}

bool TNQFormatValueCodec::fcReadValue(TNQByteReader &AReader, QVariant &AValue, int AnDepth)
{
    // A tag of 0 or above tagByteArray matches no case and fails the read.
    const quint8 nTag = AReader.fcReadU8();
    switch (nTag) {
    case tagBool: {
        const quint8 n = AReader.fcReadU8();
        if (n > 1)
            return false;
        AValue = QVariant(n == 1);
        break;
    }
    case tagInt:
        AValue = QVariant(AReader.fcReadI32());
        break;
    case tagUInt:
        AValue = QVariant(AReader.fcReadU32());
        break;
    case tagLongLong:
        AValue = QVariant(AReader.fcReadI64());
        break;
    case tagULongLong:
        AValue = QVariant(AReader.fcReadU64());
        break;
    case tagDouble:
        AValue = QVariant(AReader.fcReadDouble());
        break;
    case tagFloat:
        AValue = QVariant(float(AReader.fcReadDouble()));
        break;
    case tagString:
        AValue = QVariant(AReader.fcReadString());
        break;
    case tagStringList: {
        const quint32 nCount = AReader.fcReadCount(4);
        QStringList lst;
        lst.reserve(nCount);
        for (quint32 i = 0; i < nCount; ++i)
            lst.append(AReader.fcReadString());
        AValue = QVariant(lst);
        break;
    }
    case tagByteArray:
        AValue = QVariant(AReader.fcReadBytes());
        break;
    case tagColor: {
        QColor color;
        if (!fcReadColor(AReader, color))
            return false;
        AValue = QVariant(color);
        break;
    }
    case tagBrush: {
        QBrush brush;
        if (!fcReadBrush(AReader, brush))
            return false;
        AValue = QVariant(brush);
        break;
    }
    case tagPen: {
        QPen pen;
        if (!fcReadPen(AReader, pen))
            return false;
        AValue = QVariant(pen);
        break;
    }
    case tagTextLength: {
        const quint8 nType = AReader.fcReadU8();
        const double dValue = AReader.fcReadDouble();
        // Both fields are read before the check; a failed check aborts the whole read, so the
        // extra bytes consumed do not matter.
        if (nType > QTextLength::PercentageLength)
            return false;
        AValue = QVariant::fromValue(QTextLength(QTextLength::Type(nType), dValue));
        break;
    }
    case tagTab: {
        QTextOption::Tab tab;
        tab.position = AReader.fcReadDouble();
        const quint8 nType = AReader.fcReadU8();
        tab.delimiter = QChar(AReader.fcReadU16());
        if (nType > QTextOption::DelimiterTab)
            return false;
        tab.type = QTextOption::TabType(nType);
        AValue = QVariant::fromValue(tab);
        break;
    }
    case tagList: {
        // This mirrors the writer's limit, so any list the writer produced can be read back.
        // Deeper nesting in the input is rejected before its count is read.
        if (AnDepth >= nMaxListDepth)
            return false;
        const quint32 nCount = AReader.fcReadCount(nMinValueSize);
        QVariantList lst;
        lst.reserve(nCount);
        for (quint32 i = 0; i < nCount; ++i) {
            QVariant v;
            if (!fcReadValue(AReader, v, AnDepth + 1))
                return false;
            lst.append(v);
        }
        AValue = QVariant(lst);
        break;
    }
    default:
        return false;
    }
    return AReader.fcOK();
}
