/*
 * Writes a memo list file and one content file per memo into a data directory, so that a test
 * starts with stored memos. write saves each memo's text through TNQMemoDocumentFile while
 * building the MemoList string, then writes nqmemo.xml last. If any content file fails, it returns
 * false before the list is written.
 */
#pragma once

#include "TNQMemoDocumentFile.h"

#include <QDir>
#include <QFile>
#include <QString>
#include <QTextDocument>

#include <initializer_list>

// A memo list of a few memos with their content files, written into a data directory as the
// program itself would have left them.
namespace TSearchFixture {

struct TMemo
{
    const char *stamp;
    QString caption;
    bool isVisible;
    QString text;
};

inline bool write(const QString &ADataDir, std::initializer_list<TMemo> AMemos)
{
    QString list = QStringLiteral("<MemoList>");
    int n = 0;
    for (const TMemo &memo : AMemos) {
        const QString file = QString::fromLatin1(memo.stamp) + QStringLiteral(".dat");
        // The arg calls fill %1 to %3, then %4, which is used for both Left and Top, then %5. This
        // staggers the windows: 60, 100, 140 and so on.
        list += QStringLiteral("<Memo CreateDateTime=\"%1\" Caption=\"%2\" Visible=\"%3\">"
                               "<FormInfo Left=\"%4\" Top=\"%4\" Width=\"300\" Height=\"200\" "
                               "Color=\"8454143\" FileName=\"%5\"/></Memo>")
                    .arg(QLatin1String(memo.stamp), memo.caption,
                         memo.isVisible ? QStringLiteral("true") : QStringLiteral("false"))
                    .arg(60 + 40 * n++)
                    .arg(file);
        QTextDocument document;
        document.setPlainText(memo.text);
        if (!TNQMemoDocumentFile::fcSaveToFile(&document, QDir(ADataDir).filePath(file)))
            return false;
    }
    list += QStringLiteral("</MemoList>");
    QFile f(QDir(ADataDir).filePath(QStringLiteral("nqmemo.xml")));
    // Returns false if the file cannot be opened or nothing is written. The list always holds at
    // least its tags.
    return f.open(QIODevice::WriteOnly) && f.write(list.toUtf8()) > 0;
}

} // namespace TSearchFixture
