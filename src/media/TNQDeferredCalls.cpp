#include "TNQDeferredCalls.h"

bool TNQDeferredCalls::Defer(std::function<void()> AProc)
{
    if (!FisBuilding)
        return false;
    FDeferred.push_back(std::move(AProc));
    return true;
}

void TNQDeferredCalls::RunDeferred()
{
    // A queued call may open again and so come back here: the outer loop runs it all.
    if (FisDraining)
        return;
    FisDraining = true;
    while (!FDeferred.empty()) {
        auto proc = std::move(FDeferred.front());
        FDeferred.pop_front();
        proc();
    }
    FisDraining = false;
}
