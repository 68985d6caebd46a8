/*
 * Sends a message box call to the test hook when one is set; otherwise builds a modal QMessageBox
 * from the flags. The icon comes from bits 0xF0, the buttons from bits 0xF, and MB_TOPMOST keeps
 * the box on top. Each added button is paired with its identifier, and after exec the clicked
 * button is looked up among them.
 */
#include "NQMessageBox.h"

#include "TNQDialogOwner.h"

#include <QMessageBox>
#include <QPushButton>

namespace {
NQMessageBox::Hook g_hook;

QMessageBox::Icon iconFor(unsigned AFlags)
{
    // Only the icon bits are compared, and an unknown value gives no icon.
    switch (AFlags & 0xF0) {
    case NQMessageBox::MB_ICONERROR:
        return QMessageBox::Critical;
    case NQMessageBox::MB_ICONQUESTION:
        return QMessageBox::Question;
    case NQMessageBox::MB_ICONWARNING:
        return QMessageBox::Warning;
    case NQMessageBox::MB_ICONINFORMATION:
        return QMessageBox::Information;
    default:
        return QMessageBox::NoIcon;
    }
}
} // namespace

namespace NQMessageBox {

void setHook(Hook AHook)
{
    g_hook = std::move(AHook);
}

int MessageBoxNQ(const QString &AText, const QString &ACaption, unsigned AFlags, QWidget *AParent)
{
    // With a hook set no window appears, and the hook's return value is the answer.
    if (g_hook)
        return g_hook(AText, ACaption, AFlags);
    QMessageBox box(iconFor(AFlags), ACaption, AText);
    if (AFlags & MB_TOPMOST)
        box.setWindowFlag(Qt::WindowStaysOnTopHint);
    TNQDialogOwner::pcAttach(&box, AParent);
    QList<QPair<QAbstractButton *, int>> answers;
    auto add = [&](const QString &ACaptionText, QMessageBox::ButtonRole ARole, int AId) {
        answers.append({box.addButton(ACaptionText, ARole), AId});
    };
    // Any button set other than yes/no or OK/cancel, MB_OK included, gets a single OK button.
    switch (AFlags & 0xF) {
    case MB_YESNO:
        add(QStringLiteral("예(&Y)"), QMessageBox::YesRole, IDYES);
        add(QStringLiteral("아니요(&N)"), QMessageBox::NoRole, IDNO);
        break;
    case MB_OKCANCEL:
        add(QStringLiteral("확인"), QMessageBox::AcceptRole, IDOK);
        add(QStringLiteral("취소"), QMessageBox::RejectRole, IDCANCEL);
        break;
    default:
        add(QStringLiteral("확인"), QMessageBox::AcceptRole, IDOK);
        break;
    }
    box.exec();
    for (const auto &answer : answers)
        if (box.clickedButton() == answer.first)
            return answer.second;
    // Closed with Escape or the window's close button.
    return (AFlags & 0xF) == MB_YESNO ? IDNO : IDCANCEL;
}

} // namespace NQMessageBox
