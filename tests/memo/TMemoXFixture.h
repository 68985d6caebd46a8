#pragma once

#include "TfrmMain.h"

#include <QByteArray>
#include <QObject>
#include <QPoint>
#include <QString>
#include <QTemporaryDir>

#include <memory>

class TfrmMemo;

// What the tests of memos in the X test desktop share: a fresh data directory, a memo list
// written there and started as the program starts it, message boxes answered, and the pointer
// moved through the X server as a hand moves it. A test class derives from it; QtTest runs the
// slots below around each of its functions.
class TMemoXFixture : public QObject
{
    Q_OBJECT
public:
    // A <Memo> element with the given stamp number, caption and FormInfo attributes.
    static QByteArray memo(int AnId, const QString &ACaption, const QString &AFormInfo);
    static bool pointerTo(const QPoint &AAt);
    // Moves the pointer (button held or not) in small steps, as a hand does.
    static bool glide(const QPoint &AFrom, const QPoint &ATo, int AnStep = 4);
    // The whole screen, saved in the screenshot folder for a person to look at.
    static void shot(const QString &AName);

protected:
    // Writes the memo list, starts the main form and waits for every memo window to show.
    TfrmMemo *start(const QByteArray &AMemos, const QByteArray &AListAttributes = {});
    TfrmMemo *memoAt(int AIndex) const;
    QString data(const QString &AName) const { return FDir->filePath(AName); }

    std::unique_ptr<QTemporaryDir> FDir;
    std::unique_ptr<TfrmMain> FMain;

private slots:
    void initTestCase();
    void init();
    void cleanup();
};
