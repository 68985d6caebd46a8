#include "TNQColor.h"

#include <QGuiApplication>

namespace {

struct TSystemColor
{
    QPalette::ColorGroup group;
    QPalette::ColorRole role;
};

// Index = the system colour number.
constexpr TSystemColor arrSystemColors[] = {
    {QPalette::Active, QPalette::Button},          // 0 scroll bar
    {QPalette::Active, QPalette::Dark},            // 1 desktop
    {QPalette::Active, QPalette::Highlight},       // 2 active caption
    {QPalette::Inactive, QPalette::Mid},           // 3 inactive caption
    {QPalette::Active, QPalette::Window},          // 4 menu
    {QPalette::Active, QPalette::Base},            // 5 window
    {QPalette::Active, QPalette::Shadow},          // 6 window frame
    {QPalette::Active, QPalette::WindowText},      // 7 menu text
    {QPalette::Active, QPalette::Text},            // 8 window text
    {QPalette::Active, QPalette::HighlightedText}, // 9 caption text
    {QPalette::Active, QPalette::Button},          // 10 active border
    {QPalette::Inactive, QPalette::Button},        // 11 inactive border
    {QPalette::Active, QPalette::Dark},            // 12 application workspace
    {QPalette::Active, QPalette::Highlight},       // 13 highlight
    {QPalette::Active, QPalette::HighlightedText}, // 14 highlighted text
    {QPalette::Active, QPalette::Button},          // 15 button face
    {QPalette::Active, QPalette::Dark},            // 16 button shadow
    {QPalette::Disabled, QPalette::Text},          // 17 grey text
    {QPalette::Active, QPalette::ButtonText},      // 18 button text
    {QPalette::Inactive, QPalette::WindowText},    // 19 inactive caption text
    {QPalette::Active, QPalette::Light},           // 20 button highlight
    {QPalette::Active, QPalette::Shadow},          // 21 3D dark shadow
    {QPalette::Active, QPalette::Midlight},        // 22 3D light
    {QPalette::Active, QPalette::ToolTipText},     // 23 tooltip text
    {QPalette::Active, QPalette::ToolTipBase},     // 24 tooltip background
    {QPalette::Active, QPalette::Base},            // 25 (unused)
    {QPalette::Active, QPalette::Link},            // 26 hot-tracked item
    {QPalette::Active, QPalette::Highlight},       // 27 active caption gradient
    {QPalette::Inactive, QPalette::Mid},           // 28 inactive caption gradient
    {QPalette::Active, QPalette::Highlight},       // 29 menu highlight
    {QPalette::Active, QPalette::Window},          // 30 menu bar
};
constexpr int nSystemColors = int(std::size(arrSystemColors));

} // namespace

QColor TNQColor::fcToQColor(qint32 AColor)
{
    return fcToQColor(AColor, QGuiApplication::palette());
}

QColor TNQColor::fcToQColor(qint32 AColor, const QPalette &APalette)
{
    const auto n = quint32(AColor);
    if (fcIsSystemColor(AColor)) {
        const int nIndex = int(n & 0xFF);
        return APalette.color(fcSystemGroup(nIndex), fcSystemRole(nIndex));
    }
    return QColor(int(n & 0xFF), int((n >> 8) & 0xFF), int((n >> 16) & 0xFF));
}

qint32 TNQColor::fcToTColor(const QColor &AColor)
{
    const QColor rgb = AColor.toRgb();
    return qint32(quint32(rgb.red()) | (quint32(rgb.green()) << 8) | (quint32(rgb.blue()) << 16));
}

QPalette::ColorGroup TNQColor::fcSystemGroup(int AnIndex)
{
    return AnIndex >= 0 && AnIndex < nSystemColors ? arrSystemColors[AnIndex].group
                                                   : QPalette::Active;
}

QPalette::ColorRole TNQColor::fcSystemRole(int AnIndex)
{
    return AnIndex >= 0 && AnIndex < nSystemColors ? arrSystemColors[AnIndex].role
                                                   : QPalette::Window;
}
