#pragma once

#include <QLatin1String>
#include <QString>

#include <array>
#include <span>

// The elements of the memo list document and their attributes, one table per element. Loading,
// saving and the writer all take the names from here, so an attribute is added in one place.
// The order of a table is the order the file carries the attributes in: reordering a table
// changes every list file the program writes.
namespace NQListNames {

namespace MemoList {
inline constexpr QLatin1String kTag("MemoList");
inline constexpr QLatin1String kAutoHide("AutoHide");
inline constexpr std::array kOrder{kAutoHide};
} // namespace MemoList

namespace Memo {
inline constexpr QLatin1String kTag("Memo");
inline constexpr QLatin1String kCreateDateTime("CreateDateTime");
inline constexpr QLatin1String kCaption("Caption");
inline constexpr QLatin1String kVisible("Visible");
inline constexpr QLatin1String kTrans("Trans");
inline constexpr std::array kOrder{kCreateDateTime, kCaption, kVisible, kTrans};
} // namespace Memo

// The template new memos start from: a FormInfo child and no attributes of its own.
namespace DefaultMemo {
inline constexpr QLatin1String kTag("DefaultMemo");
} // namespace DefaultMemo

// A memo window's place, look and options.
namespace FormInfo {
inline constexpr QLatin1String kTag("FormInfo");
inline constexpr QLatin1String kLeft("Left");
inline constexpr QLatin1String kTop("Top");
inline constexpr QLatin1String kWidth("Width");
inline constexpr QLatin1String kHeight("Height");
inline constexpr QLatin1String kAlphaBlendValue("AlphaBlendValue");
inline constexpr QLatin1String kAutoScrollTimer("AutoScrollTimer");
inline constexpr QLatin1String kAutoScrollRange("AutoScrollRange");
inline constexpr QLatin1String kAutoScrollMode("AutoScrollMode");
inline constexpr QLatin1String kColor("Color");
inline constexpr QLatin1String kOuterLineMode("OuterLineMode");
inline constexpr QLatin1String kOuterColor("OuterColor");
inline constexpr QLatin1String kStay("Stay");
inline constexpr QLatin1String kTitleBarOnTop("TitleBarOnTop");
inline constexpr QLatin1String kAutoHide("AutoHide");
inline constexpr QLatin1String kMiniMode("MiniMode");
inline constexpr QLatin1String kAlphaBlend("AlphaBlend");
inline constexpr QLatin1String kAutoScroll("AutoScroll");
inline constexpr QLatin1String kMagnetic("Magnetic");
inline constexpr QLatin1String kVerticalScrollerBar("VerticalScrollerBar");
inline constexpr QLatin1String kReadOnly("ReadOnly");
inline constexpr QLatin1String kVerticalScrollerPos("VerticalScrollerPos");
inline constexpr QLatin1String kHorizontalScrollerPos("HorizontalScrollerPos");
inline constexpr QLatin1String kFileName("FileName");
inline constexpr std::array kOrder{kLeft,
                                   kTop,
                                   kWidth,
                                   kHeight,
                                   kAlphaBlendValue,
                                   kAutoScrollTimer,
                                   kAutoScrollRange,
                                   kAutoScrollMode,
                                   kColor,
                                   kOuterLineMode,
                                   kOuterColor,
                                   kStay,
                                   kTitleBarOnTop,
                                   kAutoHide,
                                   kMiniMode,
                                   kAlphaBlend,
                                   kAutoScroll,
                                   kMagnetic,
                                   kVerticalScrollerBar,
                                   kReadOnly,
                                   kVerticalScrollerPos,
                                   kHorizontalScrollerPos,
                                   kFileName};
// The values of Stay; anything else means neither.
inline constexpr QLatin1String kStayOnTop("OnTop");
inline constexpr QLatin1String kStayOnBottom("OnBottom");
} // namespace FormInfo

// A memo's alarm.
namespace AlarmInfo {
inline constexpr QLatin1String kTag("AlarmInfo");
inline constexpr QLatin1String kAlarmMode("AlarmMode");
inline constexpr QLatin1String kAlarmDateTime("AlarmDateTime");
inline constexpr QLatin1String kAlarmDisplayType("AlarmDisplayType");
inline constexpr QLatin1String kSoundEnable("SoundEnable");
inline constexpr QLatin1String kSoundFile("SoundFile");
inline constexpr std::array kOrder{kAlarmMode, kAlarmDateTime, kAlarmDisplayType, kSoundEnable,
                                   kSoundFile};
} // namespace AlarmInfo

struct TElement
{
    QLatin1String tag;
    std::span<const QLatin1String> order;
};
// Every element that carries attributes of the program's own.
inline constexpr std::array<TElement, 4> kElements{{{MemoList::kTag, MemoList::kOrder},
                                                    {Memo::kTag, Memo::kOrder},
                                                    {FormInfo::kTag, FormInfo::kOrder},
                                                    {AlarmInfo::kTag, AlarmInfo::kOrder}}};

// The attribute order of the element with this tag; empty for an element of another program.
std::span<const QLatin1String> fcOrder(const QString &ATagName);

} // namespace NQListNames
