/*
 * Polls the top-level widgets every 20 ms while an event loop runs, including the modal loop of a
 * box, so it sees boxes that open inside a call. For each visible QMessageBox it appends a
 * TSeenBox with the caption, text, icon, button texts and the count FEntryCount reports at that
 * moment. It then clicks the first button, or closes a box that has none.
 */
#pragma once

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>
#include <functional>

// Finds the message boxes a call opens (among the top-level widgets), records what they
// show, and closes them with their button as a user would.
class TMessageBoxWatcher : public QObject
{
public:
    struct TSeenBox
    {
        QString strCaption;
        QString strText;
        QMessageBox::Icon icon = QMessageBox::NoIcon;
        QStringList lstButtons;
        // Stays -1 until a box is seen; lets a test tell whether the box appeared before or after
        // its log entry was stored.
        int nEntriesWhenShown = -1;
    };

    explicit TMessageBoxWatcher(std::function<int()> AEntryCount) : FEntryCount(AEntryCount)
    {
        FTimer.setInterval(20);
        connect(&FTimer, &QTimer::timeout, this, &TMessageBoxWatcher::pcPoll);
        FTimer.start();
    }

    QList<TSeenBox> lstSeen;

private:
    void pcPoll()
    {
        for (QWidget *widget : QApplication::topLevelWidgets()) {
            auto *box = qobject_cast<QMessageBox *>(widget);
            if (!box || !box->isVisible())
                continue;
            TSeenBox seen{box->windowTitle(), box->text(), box->icon(), {}, FEntryCount()};
            for (QAbstractButton *button : box->buttons())
                seen.lstButtons.append(button->text());
            // Recorded before the click, because the click ends the box and its contents.
            lstSeen.append(seen);
            if (!box->buttons().isEmpty())
                box->buttons().first()->click();
            else
                box->close();
        }
    }

    std::function<int()> FEntryCount;
    QTimer FTimer;
};
