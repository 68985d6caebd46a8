#pragma once

#include "TNotifyIcon.h"
#include "TRecordingBackend.h"

#include <QObject>

#include <memory>

// What the tray component's tests share: the shell versions they play, the double-click time
// the click logic waits for, and the component with a recording shell behind it. A test class
// derives from it; QtTest runs initTestCase below for each of them.
class TNotifyIconFixture : public QObject
{
    Q_OBJECT
public:
    static constexpr quint32 cV4 = 4 << 16;
    static constexpr quint32 cV5 = 5 << 16;
    static constexpr quint32 cV6 = 6 << 16;
    static constexpr int cDoubleClickMs = 250;

    // The component with a recording shell behind it.
    struct TFixture
    {
        explicit TFixture(quint32 AShellVersion = cV6);
        TRecordingBackend *fShell = nullptr;
        std::unique_ptr<TNotifyIcon> fIcon;
    };

private slots:
    void initTestCase();
};
