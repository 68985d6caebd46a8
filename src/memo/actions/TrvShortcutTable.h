#pragma once

#include "TrvActionsResource.h"

// The editing shortcut table the main form gives the shared actions at start-up. Rows name
// actions by field.
class TrvShortcutTable
{
public:
    static const QList<TrvActionsResource::TShortcutRow> &fcRows();
};
