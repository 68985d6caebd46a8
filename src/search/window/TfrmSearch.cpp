/*
 * Finds memos in a TNQMemoSearchIndex as the query changes and lists them in a small tool window.
 * Each queryChanged from the field runs pcSearch, which rebuilds the list and stores each hit's
 * key, caption, shown line, match ranges, colour and raw position in item roles for the delegate
 * and for pcChoose. The keyboard stays in the field: an event filter on it turns arrow, page,
 * Enter and Escape keys into moves in the list, a choice or hiding. pcChoose hides the window and
 * then emits memoChosen with the stored position.
 */
#include "TfrmSearch.h"

#include "NQWindowHints.h"
#include "TNQMemoSearchIndex.h"
#include "TNQSearchEdit.h"
#include "TNQSearchItemDelegate.h"
#include "TNQSearchQuery.h"

#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QScreen>
#include <QVBoxLayout>

namespace {
constexpr QSize kSize(440, 360);

// The line of AText around [APos, APos + ALength), the match's place in it as (start, length).
QString lineAround(const QString &AText, int APos, int ALength, QPoint &AMatch_ref)
{
    // Start of the line that holds APos, or 0 when no newline precedes it: in "ab\ncd" with APos
    // 3, the newline at 2 gives a start of 3.
    const int start = int(AText.lastIndexOf(QLatin1Char('\n'), qMax(0, APos - 1))) + 1;
    int end = int(AText.indexOf(QLatin1Char('\n'), APos));
    if (end < 0)
        end = int(AText.size());
    int from = APos > 0 && AText.at(APos - 1) == QLatin1Char('\n') ? APos : start;
    QString prefix;
    // More than 2 * kLeadChars (24) characters before the match are cut to the last kLeadChars
    // (12) behind an ellipsis: a match at 100 on a line starting at 40 gives from = 88.
    if (APos - from > 2 * TfrmSearch::kLeadChars) {
        from = APos - TfrmSearch::kLeadChars;
        prefix = QStringLiteral("…");
    }
    QString line = prefix + AText.mid(from, end - from);
    // A tab becomes one space, so the length and the match positions stay the same.
    line.replace(QLatin1Char('\t'), QLatin1Char(' '));
    // The start counts the prefix: in that example 1 + 100 - 88 = 13. The length stops at the line
    // end, so a match that runs on into the next line marks only its first part.
    AMatch_ref = QPoint(int(prefix.size()) + APos - from, qMin(ALength, end - APos));
    return line;
}

QString firstLine(const QString &AText)
{
    // Leading blank lines and spaces are dropped first, so the first line shown is one with text.
    const QString trimmed = AText.trimmed();
    const qsizetype end = trimmed.indexOf(QLatin1Char('\n'));
    return end < 0 ? trimmed : trimmed.left(end);
}
} // namespace

TfrmSearch::TfrmSearch(const TNQMemoSearchIndex *AIndex, QWidget *AParent)
    : QWidget(AParent, Qt::Tool | Qt::WindowStaysOnTopHint), FIndex(AIndex),
      FedtSearch(new TNQSearchEdit(this)), FlstResult(new QListWidget(this)),
      FlblStatus(new QLabel(this))
{
    setObjectName(QStringLiteral("frmSearch"));
    setWindowTitle(QStringLiteral("메모 찾기"));
    // The window is not counted among those whose closing quits the application.
    setAttribute(Qt::WA_QuitOnClose, false);
    resize(kSize);
    FedtSearch->setObjectName(QStringLiteral("edtSearch"));
    FedtSearch->setPlaceholderText(QStringLiteral("제목이나 내용 (초성도 됩니다: ㅎㄱ → 한글)"));
    FedtSearch->setClearButtonEnabled(true);
    FlstResult->setObjectName(QStringLiteral("lstResult"));
    FlstResult->setItemDelegate(new TNQSearchItemDelegate(FlstResult));
    // All rows are the same height, as the delegate's sizeHint does not depend on the index.
    FlstResult->setUniformItemSizes(true);
    FlstResult->setFocusPolicy(Qt::NoFocus); // the keyboard stays in the field
    FlblStatus->setObjectName(QStringLiteral("lblStatus"));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(6, 6, 6, 6);
    layout->setSpacing(4);
    layout->addWidget(FedtSearch);
    layout->addWidget(FlstResult, 1);
    layout->addWidget(FlblStatus);
    connect(FedtSearch, &TNQSearchEdit::queryChanged, this, &TfrmSearch::pcSearch);
    connect(FlstResult, &QListWidget::itemClicked, this, &TfrmSearch::pcChoose);
    // eventFilter takes the field's navigation keys before the field sees them.
    FedtSearch->installEventFilter(this);
}

void TfrmSearch::pcOpen()
{
    FedtSearch->clear();
    // An empty query clears the list and the status line.
    pcSearch(QString());
    if (QScreen *screen = QGuiApplication::primaryScreen()) {
        QRect frame(QPoint(), size());
        // Centred on the primary screen's available area; without a screen the window stays where
        // it was.
        frame.moveCenter(screen->availableGeometry().center());
        move(frame.topLeft());
    }
    show();
    NQWindowHints::setSkipTaskbar(this);
    raise();
    NQWindowHints::activate(this);
    // Focus is set after showing and activating, so that the field takes the keyboard in the
    // active window.
    FedtSearch->setFocus(Qt::ActiveWindowFocusReason);
}

void TfrmSearch::pcRefresh()
{
    // fcQuery includes the syllable still in composition, as queryChanged does.
    pcSearch(FedtSearch->fcQuery());
}

void TfrmSearch::pcSearch(const QString &AQuery)
{
    FlstResult->clear();
    const TNQSearchQuery query(AQuery);
    if (query.fcIsEmpty()) {
        FlblStatus->clear();
        return;
    }
    const QList<TNQSearchResult> results = FIndex->fcSearch(query, kMaxResults);
    for (const TNQSearchResult &result : results) {
        const TNQMemoSearchIndex::TEntry *entry = FIndex->fcFind(result.strKey);
        // A result whose key the index no longer finds is skipped, so the list may hold fewer rows
        // than the status line counts.
        if (!entry)
            continue;
        auto *item = new QListWidgetItem(FlstResult);
        QPoint captionMatch, lineMatch;
        QString line;
        // A caption match is marked in the caption and the first line of text is shown unmarked;
        // otherwise the caption stays unmarked and the line around the match is shown.
        if (result.isInCaption) {
            captionMatch = QPoint(result.nPos, result.nLength);
            line = firstLine(entry->Text.fcText());
        } else {
            line = lineAround(entry->Text.fcText(), result.nPos, result.nLength, lineMatch);
        }
        item->setData(TNQSearchItemDelegate::roleKey, result.strKey);
        item->setData(TNQSearchItemDelegate::roleCaption, entry->strCaption);
        item->setData(TNQSearchItemDelegate::roleCaptionMatch, captionMatch);
        item->setData(TNQSearchItemDelegate::roleLine, line);
        item->setData(TNQSearchItemDelegate::roleLineMatch, lineMatch);
        item->setData(TNQSearchItemDelegate::roleColor, entry->color);
        item->setData(TNQSearchItemDelegate::roleInCaption, result.isInCaption);
        // The raw position and length go to memoChosen unchanged.
        item->setData(TNQSearchItemDelegate::rolePos, result.nPos);
        item->setData(TNQSearchItemDelegate::roleLength, result.nLength);
        item->setToolTip(entry->strCaption);
    }
    // The first row is current, so Enter chooses the top hit without a move.
    if (FlstResult->count() > 0)
        FlstResult->setCurrentRow(0);
    // The index is asked for at most kMaxResults (50), so reaching that number shows the "or more"
    // text.
    FlblStatus->setText(results.isEmpty() ? QStringLiteral("찾는 메모가 없습니다.")
                        : results.size() >= kMaxResults
                            ? QStringLiteral("메모 %1개 이상").arg(kMaxResults)
                            : QStringLiteral("메모 %1개").arg(results.size()));
}

void TfrmSearch::pcMove(int ADelta)
{
    const int count = FlstResult->count();
    if (count == 0)
        return;
    // Clamped to the list: from row 3 of 10, a page of 8 lands on row 9. With no current row (-1),
    // Down gives row 0.
    FlstResult->setCurrentRow(qBound(0, FlstResult->currentRow() + ADelta, count - 1));
}

void TfrmSearch::pcChoose()
{
    const QListWidgetItem *item = FlstResult->currentItem();
    if (!item)
        return;
    const QString key = item->data(TNQSearchItemDelegate::roleKey).toString();
    const bool isInCaption = item->data(TNQSearchItemDelegate::roleInCaption).toBool();
    const int pos = item->data(TNQSearchItemDelegate::rolePos).toInt();
    const int length = item->data(TNQSearchItemDelegate::roleLength).toInt();
    hide(); // before the memo comes forward, so that it keeps the focus
    emit memoChosen(key, isInCaption, pos, length);
}

bool TfrmSearch::eventFilter(QObject *AWatched, QEvent *AEvent)
{
    if (AWatched != FedtSearch || AEvent->type() != QEvent::KeyPress)
        return QWidget::eventFilter(AWatched, AEvent);
    // The rows that fit in the viewport: 300 pixels with 44-pixel rows give 6. Both qMax guard
    // against a zero or negative row height and a tiny viewport.
    const int page =
        qMax(1, FlstResult->viewport()->height() / qMax(1, FlstResult->sizeHintForRow(0)));
    switch (static_cast<QKeyEvent *>(AEvent)->key()) {
    case Qt::Key_Up:
        pcMove(-1);
        return true;
    case Qt::Key_Down:
        pcMove(1);
        return true;
    case Qt::Key_PageUp:
        pcMove(-page);
        return true;
    case Qt::Key_PageDown:
        pcMove(page);
        return true;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        pcChoose();
        return true;
    case Qt::Key_Escape:
        hide();
        return true;
    // Every other key goes on to the field for typing.
    default:
        return QWidget::eventFilter(AWatched, AEvent);
    }
}
