/*
 * Builds each tray test's component over a recording shell, keeping a pointer to that shell, and
 * sets the double-click time once per test class.
 */
#include "TNotifyIconFixture.h"

#include <QGuiApplication>
#include <QStyleHints>

TNotifyIconFixture::TFixture::TFixture(quint32 AShellVersion)
{
    auto backend = std::make_unique<TRecordingBackend>(AShellVersion);
    // The pointer is taken before the move empties backend; it stays valid only while fIcon, which
    // now owns the backend, lives.
    fShell = backend.get();
    fIcon = std::make_unique<TNotifyIcon>(nullptr, std::move(backend));
}

void TNotifyIconFixture::initTestCase()
{
    QGuiApplication::styleHints()->setMouseDoubleClickInterval(cDoubleClickMs);
}
