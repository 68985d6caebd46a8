#include "TMemoSnapMove.h"

#include "TMagneticForm.h"

#include <QWidget>

TMemoSnapMove::TMemoSnapMove(QWidget *AWindow)
    : QObject(AWindow), FWindow(AWindow), Fmf(new TMagneticForm(AWindow))
{
    // A memo snaps within 10 pixels of each edge; its borders and text are handled by the
    // window itself, so the component neither sizes nor drags by the client area.
    Fmf->Margin().SetAll(kMargin);
    Fmf->Margin().SetEnabled(false);
    Fmf->SetAlwaysOnScreen(false);
    Fmf->SetAlwaysMoveable(false);
    Fmf->Resize().SetEnabled(false);
    Fmf->Resize().SetBorderWidth(5);
    TRatio &ratio = Fmf->Resize().Ratio();
    ratio.SetEnabled(false);
    ratio.SetWidth(100);
    ratio.SetHeight(71);
    ratio.SetAspectRatio(1.40689659118652f);
    Fmf->SetEnable(false);
}

bool TMemoSnapMove::pcStartMove(QWidget *AControl, const QPoint &APressGlobal)
{
    if (!Fmf->Enable())
        return false;
    Fmf->StartPos = APressGlobal - FWindow->frameGeometry().topLeft();
    Fmf->WorkArea = TMagneticForm::fcPrimaryWorkArea();
    return Fmf->pcStartDrag(AControl, TMagneticForm::HTCAPTION, APressGlobal);
}
