#pragma once

#include <QObject>

class QAction;
class QTextEdit;

// The way out of "읽기 전용(&R)" (an editor that takes no typing and shows no caret): a
// double-click in the text makes the memo editable again, and still selects the word.
class TMemoReadOnly : public QObject
{
    Q_OBJECT
public:
    TMemoReadOnly(QObject *AParent, QTextEdit *AEditor, QAction *AmnuReadOnly);

protected:
    bool eventFilter(QObject *AWatched, QEvent *AEvent) override;

private:
    QTextEdit *Frve;
    QAction *FmnuReadOnly;
};
