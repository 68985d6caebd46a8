#pragma once

#include <QString>

#include <functional>

class QWidget;

// Message box flags and answers with the desktop's values, which callers compare against.
namespace NQMessageBox {
constexpr unsigned MB_OK = 0x0;
constexpr unsigned MB_OKCANCEL = 0x1;
constexpr unsigned MB_YESNO = 0x4;
constexpr unsigned MB_ICONERROR = 0x10;
constexpr unsigned MB_ICONQUESTION = 0x20;
constexpr unsigned MB_ICONWARNING = 0x30;
constexpr unsigned MB_ICONINFORMATION = 0x40;
constexpr unsigned MB_TOPMOST = 0x40000;
constexpr int IDOK = 1;
constexpr int IDCANCEL = 2;
constexpr int IDYES = 6;
constexpr int IDNO = 7;

// Shows a modal box with Korean buttons and answers the pressed button's identifier. A box about
// a window (AParent) stays with that window and gives the keyboard back to it.
int MessageBoxNQ(const QString &AText, const QString &ACaption, unsigned AFlags,
                 QWidget *AParent = nullptr);

// Tests answer boxes through this instead of a window; null restores the real box.
using Hook = std::function<int(const QString &, const QString &, unsigned)>;
void setHook(Hook AHook);
} // namespace NQMessageBox
