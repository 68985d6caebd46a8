#pragma once

#include <QTextDocument>

// The memo's document: the same as Qt's, except that its lists are TNQTextList, so that a
// long memo made into a list (or read from its file as one) does not take seconds.
class TNQRichDocument : public QTextDocument
{
    Q_OBJECT
public:
    explicit TNQRichDocument(QObject *AParent = nullptr);

protected:
    QTextObject *createObject(const QTextFormat &AFormat) override;
};
