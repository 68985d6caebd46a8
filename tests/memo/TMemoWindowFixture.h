#pragma once

#include "TfrmMain.h"

#include <QByteArray>
#include <QDomElement>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include <memory>

class TfrmMemo;

// What the tests of a memo window on Qt's offscreen platform share: a fresh data directory,
// a one-memo list to write there, the main form started from it, and message boxes answered
// and recorded. A test class derives from it; QtTest runs the slots below around each of its
// functions.
class TMemoWindowFixture : public QObject
{
    Q_OBJECT
public:
    // A list of one memo (stamp 100000000001, caption "제목") with these FormInfo attributes,
    // and AExtra after it.
    static QByteArray memoList(const QByteArray &AFormInfo, const QByteArray &AExtra = {});

protected:
    QString data(const QString &AName) const { return FDir->filePath("data/" + AName); }
    std::unique_ptr<TfrmMain> start();
    TfrmMemo *window(TfrmMain &AMain, int AIndex = 0);
    QDomElement formInfo(TfrmMain &AMain, int AIndex = 0);

    std::unique_ptr<QTemporaryDir> FDir;
    QStringList FMessages;

private slots:
    void init();
    void cleanup();
};
