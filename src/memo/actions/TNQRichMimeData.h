#pragma once

#include <QFont>
#include <QHash>
#include <QMimeData>
#include <QTextDocumentFragment>

class QTextCursor;

// What a copy or a drag of memo text offers: a copy of the selection taken at once, turned
// into plain text, HTML and the program's own format only when another program (or a paste)
// asks for that form. A large memo is copied without waiting for forms nobody takes.
class TNQRichMimeData : public QMimeData
{
    Q_OBJECT
public:
    explicit TNQRichMimeData(const QTextCursor &ASelection);

    QStringList formats() const override;
    // For a paste in this program: the selection itself, and its pictures by name.
    const QTextDocumentFragment &Fragment() const { return FFragment; }
    const QHash<QString, QByteArray> &Pictures() const { return FPictures; }
    bool hasFormat(const QString &AMimeType) const override;

protected:
    QVariant retrieveData(const QString &AMimeType, QMetaType AType) const override;

private:
    QString fcPlainText() const;
    QString fcHtml() const;
    QByteArray fcNative() const;

    QTextDocumentFragment FFragment;
    QHash<QString, QByteArray> FPictures; // encoded bytes by resource name
    QFont FDefaultFont;
    mutable QHash<QString, QVariant> FCache;
};
