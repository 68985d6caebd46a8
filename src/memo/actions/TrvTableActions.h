#pragma once

class TrvActionsResource;

// The "표" commands of the shared actions: gives each of them its command and keeps
// their enabled and checked states.
class TrvTableActions
{
public:
    static void pcBind(TrvActionsResource &AR);
};
