#pragma once

#include <QObject>
#include <QPoint>

class QRect;
class QSize;
class QWidget;

// Keeps a dialog with the window it was opened from: transient for that window (the window
// manager keeps it above that window, not above a hidden one of the program), shown beside it
// rather than over its text, and giving the keyboard back to it when it closes. Memos are tool
// windows, which window managers pass over when they choose where the keyboard goes next.
class TNQDialogOwner : public QObject
{
    Q_OBJECT
public:
    // Makes AOwner's window the owner (Qt parent) of ADialog, keeping ADialog's window flags.
    static void pcAttach(QWidget *ADialog, QWidget *AOwner);
    // Where the top-left corner of a window of ASize goes beside AOwner, inside AScreen: on the
    // right, the left, below or above, the first of these that leaves AOwner uncovered, else
    // the one that covers least of it.
    static QPoint fcBeside(const QRect &AOwner, const QSize &ASize, const QRect &AScreen);

protected:
    bool eventFilter(QObject *AWatched, QEvent *AEvent) override;

private:
    using QObject::QObject;
    static void pcPlace(QWidget *ADialog);
    static void pcGiveBackKeyboard(QWidget *ADialog);
};
