#include "TrvPrintActions.h"

#include "TrvActionsResource.h"

void TrvPrintActions::pcBind(TrvActionsResource &AR)
{
    Q_UNUSED(AR);
}
