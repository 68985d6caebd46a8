#pragma once

#include <QList>
#include <QObject>
#include <QPointer>

class QAction;
class QTextEdit;

// Lets the table commands' keys reach them while the caret is in a table. The editor claims
// some of those keys for itself before any command sees them (Shift+Delete cuts); while a
// table command with that key is enabled, the key is left to the command instead.
// In a table, Tab and Shift+Tab move to the next and previous cell as in a word processor
// (Tab in the last cell adds a row); elsewhere Tab still inserts a tab.
class TNQTableKeys : public QObject
{
    Q_OBJECT
public:
    // Gives AEditor its key guard for AActions unless it has one.
    static void pcAttach(QTextEdit *AEditor, const QList<QAction *> &AActions);

protected:
    bool eventFilter(QObject *AWatched, QEvent *AEvent) override;

    // Moves AEditor's caret to the next or previous cell, selecting its text; false when the
    // caret is not in a table of an editable memo.
    static bool fcMoveToCell(QTextEdit *AEditor, bool AisBack);

private:
    TNQTableKeys(QTextEdit *AEditor, const QList<QAction *> &AActions);

    QList<QPointer<QAction>> FActions;
};
