#pragma once

class TrvActionsResource;

// The "인쇄" commands of the shared actions: gives each of them its command and keeps
// their enabled and checked states.
class TrvPrintActions
{
public:
    static void pcBind(TrvActionsResource &AR);
};
