#pragma once

#include <QAbstractNativeEventFilter>
#include <QList>
#include <QObject>

// A system-wide hotkey grabbed on the root window. Every Caps Lock / Num Lock variant is
// grabbed as well, or the key would die whenever a lock key is on.
class TNQGlobalHotkey : public QObject, public QAbstractNativeEventFilter
{
    Q_OBJECT
public:
    explicit TNQGlobalHotkey(QObject *AParent = nullptr);
    ~TNQGlobalHotkey() override;

    // AModifiers uses the desktop's bits: Alt = 1, Control = 2, Shift = 4. AKey is an
    // upper-case letter or digit. False when the combination is taken or there is no X display.
    bool Register(int AId, unsigned AModifiers, char AKey);
    void Unregister(int AId);

    bool nativeEventFilter(const QByteArray &AEventType, void *AMessage, qintptr *AResult) override;

signals:
    void activated(int AId);

private:
    struct Grab
    {
        int id;
        quint8 keycode;
        quint16 mods;
    };
    QList<Grab> FGrabs;
    quint16 FnumLockMask = 0;
    bool FisFilterInstalled = false;
};
