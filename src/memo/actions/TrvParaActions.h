#pragma once

class TrvActionsResource;

// The "단락" and "배경" commands of the shared actions: creates them with their commands.
class TrvParaActions
{
public:
    static void pcCreate(TrvActionsResource &AR);
};
