#pragma once

#include "NQMessageBox.h"
#include "NQPaths.h"
#include "TfrmMain.h"

#include <QDir>
#include <QTemporaryDir>

#include <functional>
#include <memory>

// The main controller over a private data directory, for the tests that start it in their own
// process: memos in <temp>/data, the trash and settings beside them, every message box
// answered by the test. One per test function; the message hook goes with it.
class TTestProgram
{
public:
    using TAnswer =
        std::function<int(const QString &AText, const QString &ACaption, unsigned AFlags)>;

    explicit TTestProgram(TAnswer AAnswer = {})
    {
        QDir().mkpath(FDir.filePath(QStringLiteral("data")));
        qputenv("PINARO_DATA_DIR", FDir.filePath(QStringLiteral("data")).toUtf8());
        qputenv("XDG_DATA_HOME", FDir.filePath(QStringLiteral("home-data")).toUtf8());
        qputenv("XDG_CONFIG_HOME", FDir.filePath(QStringLiteral("config")).toUtf8());
        qputenv("XDG_STATE_HOME", FDir.filePath(QStringLiteral("state")).toUtf8());
        NQPaths::resetDataDirectory();
        NQMessageBox::setHook(AAnswer ? std::move(AAnswer)
                                      : [](const QString &, const QString &, unsigned) {
                                            return int(NQMessageBox::IDOK);
                                        });
    }
    ~TTestProgram() { NQMessageBox::setHook(nullptr); }
    TTestProgram(const TTestProgram &) = delete;
    TTestProgram &operator=(const TTestProgram &) = delete;

    // A file in the data directory; a file beside it (outside the data directory).
    QString data(const QString &AName) const { return FDir.filePath("data/" + AName); }
    QString outside(const QString &AName) const { return FDir.filePath(AName); }
    QString dataDir() const { return data(QString()); }

    static std::unique_ptr<TfrmMain> start()
    {
        auto main = std::make_unique<TfrmMain>();
        main->FormCreate();
        return main;
    }

private:
    QTemporaryDir FDir;
};
