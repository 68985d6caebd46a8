#pragma once

#include <QTextList>

// A list whose paragraphs join and leave it at the cost of a look-up, not of the whole list.
// Qt's own list marks every paragraph it holds as changed each time one joins or leaves, so
// making or undoing a list of n paragraphs costs n² position look-ups: seconds for a long
// memo. This one marks the list's span once per change, which covers the same text.
class TNQTextList : public QTextList
{
    Q_OBJECT
public:
    explicit TNQTextList(QTextDocument *ADocument);

protected:
    void blockInserted(const QTextBlock &ABlock) override;
    void blockRemoved(const QTextBlock &ABlock) override;

private:
    void pcMarkSpan();
};
