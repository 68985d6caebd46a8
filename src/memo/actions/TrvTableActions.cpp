#include "TrvTableActions.h"

#include "TrvActionsResource.h"

void TrvTableActions::pcBind(TrvActionsResource &AR)
{
    Q_UNUSED(AR);
}
