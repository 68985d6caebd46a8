#pragma once

class TrvActionsResource;

// The "편집" commands of the shared actions: creates them with their commands.
class TrvEditActions
{
public:
    static void pcCreate(TrvActionsResource &AR);
};
