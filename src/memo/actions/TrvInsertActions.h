#pragma once

class TrvActionsResource;

// The "삽입" commands of the shared actions: gives each of them its command and keeps
// their enabled and checked states.
class TrvInsertActions
{
public:
    static void pcBind(TrvActionsResource &AR);
};
