#pragma once

class QMimeData;
class QTextEdit;

// What an editor puts on the clipboard or into a drag, and what it takes from a paste or a
// drop, when the program supplies formats of its own beside Qt's.
class TNQMimeHandler
{
public:
    virtual ~TNQMimeHandler() = default;
    virtual QMimeData *fcCreateMimeData(const QTextEdit *AEditor) const = 0;
    virtual bool fcCanInsert(const QTextEdit *AEditor, const QMimeData *AData) const = 0;
    virtual void pcInsert(QTextEdit *AEditor, const QMimeData *AData) const = 0;
};
