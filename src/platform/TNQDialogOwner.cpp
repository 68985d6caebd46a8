/*
 * Keeps a dialog with the window it was opened from. pcAttach reparents the dialog to the owner's
 * top-level window, keeping the dialog's flags, and installs a filter object as the dialog's
 * child, at most once. On each non-spontaneous Show, the filter lets the dialog handle the event
 * first and then moves it beside the owner using fcBeside. On Hide, it queues a check that gives
 * the keyboard back to the owner when nothing else should keep it.
 */
#include "TNQDialogOwner.h"

#include "NQWindowHints.h"

#include <QApplication>
#include <QEvent>
#include <QPointer>
#include <QRect>
#include <QScreen>
#include <QTimer>
#include <QWidget>

namespace {
// Pixels left between the owner's frame and the dialog.
constexpr int kGap = 8;
// The window manager's frame, not known before the dialog is first mapped.
constexpr int kFrameGuessWidth = 8;
constexpr int kFrameGuessHeight = 32;

int fcClamp(int AnAt, int AnSize, int AnFirst, int AnLast)
{
    return qMax(AnFirst, qMin(AnAt, AnLast - AnSize + 1));
}

QWidget *fcOwner(const QWidget *ADialog)
{
    QWidget *parent = ADialog->parentWidget();
    return parent ? parent->window() : nullptr;
}
} // namespace

void TNQDialogOwner::pcAttach(QWidget *ADialog, QWidget *AOwner)
{
    if (!ADialog || !AOwner)
        return;
    QWidget *owner = AOwner->window();
    if (ADialog->parentWidget() != owner)
        ADialog->setParent(owner, ADialog->windowFlags());
    // The filter is the dialog's direct child, so a second attach finds it and does not install
    // another.
    if (!ADialog->findChild<TNQDialogOwner *>(QString(), Qt::FindDirectChildrenOnly))
        ADialog->installEventFilter(new TNQDialogOwner(ADialog));
}

QPoint TNQDialogOwner::fcBeside(const QRect &AOwner, const QSize &ASize, const QRect &AScreen)
{
    const int w = ASize.width();
    const int h = ASize.height();
    // In order: right, left, below and above, each one gap away from the owner's frame and aligned
    // with its top or left edge.
    const QPoint candidates[] = {
        {AOwner.right() + 1 + kGap, AOwner.top()},
        {AOwner.left() - kGap - w, AOwner.top()},
        {AOwner.left(), AOwner.bottom() + 1 + kGap},
        {AOwner.left(), AOwner.top() - kGap - h},
    };
    QPoint best;
    // -1 means no candidate yet, so the first candidate always becomes the best. On ties the
    // earlier candidate is kept.
    qint64 nBestCover = -1;
    for (const QPoint &candidate : candidates) {
        const QPoint at(fcClamp(candidate.x(), w, AScreen.left(), AScreen.right()),
                        fcClamp(candidate.y(), h, AScreen.top(), AScreen.bottom()));
        const QRect covered = QRect(at, ASize).intersected(AOwner);
        const qint64 nCover = covered.isEmpty() ? 0 : qint64(covered.width()) * covered.height();
        if (nBestCover < 0 || nCover < nBestCover) {
            best = at;
            nBestCover = nCover;
        }
        // Example: owner spans x 1600..1919 on a screen ending at 1919, dialog 300 wide. The right
        // spot clamps to 1620 and covers the owner. The left spot at 1292 covers nothing, so it is
        // taken.
        if (nCover == 0)
            break;
    }
    return best;
}

void TNQDialogOwner::pcPlace(QWidget *ADialog)
{
    const QWidget *owner = fcOwner(ADialog);
    if (!owner || !owner->isVisible())
        return;
    const QScreen *screen = owner->screen();
    if (!screen)
        return;
    // Before the first map, the frame geometry equals the client size. A guessed frame is then
    // added, so the decorated dialog still clears the owner.
    QSize size = ADialog->frameGeometry().size();
    if (size == ADialog->size())
        size += QSize(kFrameGuessWidth, kFrameGuessHeight);
    ADialog->move(fcBeside(owner->frameGeometry(), size, screen->availableGeometry()));
}

void TNQDialogOwner::pcGiveBackKeyboard(QWidget *ADialog)
{
    // Once the dialog's loop has ended and whatever closed it is done.
    const QPointer<QWidget> dialog = ADialog;
    const QPointer<QWidget> owner = fcOwner(ADialog);
    // The owner is the timer's context, so the call is dropped if the owner is destroyed first.
    // The QPointers cover a dialog deleted in the meantime.
    QTimer::singleShot(0, owner, [dialog, owner] {
        if (!owner || !owner->isVisible() || (dialog && dialog->isVisible()))
            return;
        const QWidget *modal = QApplication::activeModalWidget();
        // Another modal window still blocks input and keeps the keyboard.
        if (modal && modal != owner)
            return;
        // Another window of the program the user went to keeps the keyboard.
        const QWidget *active = QApplication::activeWindow();
        if (active && active != owner && active != dialog && active->isVisible())
            return;
        NQWindowHints::activate(owner);
        if (QWidget *focus = owner->focusWidget())
            focus->setFocus(Qt::ActiveWindowFocusReason);
    });
}

bool TNQDialogOwner::eventFilter(QObject *AWatched, QEvent *AEvent)
{
    auto *dialog = qobject_cast<QWidget *>(AWatched);
    // Only the Show and Hide events that Qt itself sends are handled, not those reported by the
    // window system.
    if (!dialog || !dialog->isWindow() || AEvent->spontaneous())
        return false;
    switch (AEvent->type()) {
    case QEvent::Show:
        // A dialog sizes itself and centres itself over its parent while it handles its show
        // event, before it is mapped; it is moved beside its owner after that.
        static_cast<QObject *>(dialog)->event(AEvent);
        pcPlace(dialog);
        return true;
    case QEvent::Hide:
        pcGiveBackKeyboard(dialog);
        // The dialog still handles its own hide.
        return false;
    default:
        return false;
    }
}
