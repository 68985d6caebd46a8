#pragma once

class TrvActionsResource;

// The "폰트" commands of the shared actions: creates them with their commands.
class TrvFontActions
{
public:
    static void pcCreate(TrvActionsResource &AR);
};
