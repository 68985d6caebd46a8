#include "TrvInsertActions.h"

#include "TrvActionsResource.h"

void TrvInsertActions::pcBind(TrvActionsResource &AR)
{
    Q_UNUSED(AR);
}
