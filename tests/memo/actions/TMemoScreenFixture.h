#pragma once

#include "TNQRichEdit.h"
#include "TfrmMain.h"
#include "TfrmMemo.h"

#include <QList>
#include <QObject>
#include <QPoint>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <QUrl>

#include <memory>

// What the memo-action screen tests share: the program's main form with two memos side by side
// in a fresh data directory, message boxes answered "아니요" and recorded, web addresses caught
// instead of opened, and the pointer and keys driven through the X server with xdotool.
// A test class derives from it; QtTest runs the slots below once around all its functions.
class TMemoScreenFixture : public QObject
{
    Q_OBJECT
public:
    static void xdotool(const QStringList &AArgs);
    static void clickAt(const QPoint &AAt, int AButton = 1, const QString &AModifier = QString());
    static void keys(const QString &AKeys);
    // A screenshot of the whole desktop, kept in the build tree to be looked at.
    static void shot(const QString &AName);

public slots:
    void openUrl(const QUrl &AUrl) { FOpened << AUrl; }

protected:
    TfrmMemo *memo(int AIndex) const { return FMain->Memo(AIndex)->frmMemo; }
    QPoint inText(TfrmMemo *AMemo, int AX = 40, int AY = 40) const
    {
        return AMemo->rve()->viewport()->mapToGlobal(QPoint(AX, AY));
    }
    void focusMemo(TfrmMemo *AMemo);
    void openMenu(TfrmMemo *AMemo);

    QTemporaryDir FDir;
    std::unique_ptr<TfrmMain> FMain;
    QStringList FMessages;
    QList<QUrl> FOpened;

private slots:
    void initTestCase();
    void cleanupTestCase();
};
