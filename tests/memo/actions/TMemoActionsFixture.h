#pragma once

#include "NQTestDialogs.h"
#include "TNQRichEdit.h"
#include "TfrmMain.h"
#include "TrvActionsResource.h"

#include <QList>
#include <QObject>
#include <QStringList>
#include <QTemporaryDir>
#include <QTextDocument>
#include <QUrl>

#include <functional>
#include <memory>

// What the editing-command tests share: a fresh data directory, an editor bound to its own
// action set, message boxes answered "예" and recorded, web addresses caught instead of opened,
// the main form with memos for tests that need real windows, and how a test reads a document.
// A test class derives from it; QtTest runs the slots below around each of its functions.
class TMemoActionsFixture : public QObject
{
    Q_OBJECT
public:
    // A modal dialog a command opens is answered by this, then accepted.
    using TAnswer = NQTestDialogs::TAnswer;
    // What a document looks like in the respect a command changes.
    using TLook = std::function<QString(const QTextDocument *)>;

    static QString colorName(const QBrush &ABrush);
    // The character format at a position, as letters: B bold, I italic, U underline,
    // S strikeout, O overline, C all capitals, then size, family, colours.
    static QString charAt(const QTextDocument *ADoc, int APos);
    static QByteArray pngBytes(const QColor &AColor, int AW = 40, int AH = 30);
    // A document saved and read back as the program does it.
    static std::unique_ptr<QTextDocument> reloaded(const QTextDocument *ADoc);

public slots:
    void openUrl(const QUrl &AUrl) { FOpened << AUrl; }

protected:
    std::unique_ptr<TfrmMain> startWithMemos(int AnCount);

    std::unique_ptr<QTemporaryDir> FDir;
    std::unique_ptr<TrvActionsResource> FrvAR;
    std::unique_ptr<TNQRichEdit> FEditor;
    QStringList FMessages;
    QList<QUrl> FOpened;

private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();
};

Q_DECLARE_METATYPE(TMemoActionsFixture::TAnswer)
Q_DECLARE_METATYPE(TMemoActionsFixture::TLook)
