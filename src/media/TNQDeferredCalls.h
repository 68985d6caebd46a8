#pragma once

#include <deque>
#include <functional>

// The player engine's calls that would change its graph while an open is still building it
// (a handler run by the open's message processing). They wait here and run, in order, once
// the outermost open returns.
class TNQDeferredCalls
{
public:
    // Counts the open operations under way; the outermost one runs what was queued meanwhile.
    class TScope
    {
    public:
        explicit TScope(TNQDeferredCalls &ACalls) : FCalls(ACalls) { ++FCalls.FiDepth; }
        ~TScope()
        {
            if (--FCalls.FiDepth == 0)
                FCalls.RunDeferred();
        }
        TScope(const TScope &) = delete;
        TScope &operator=(const TScope &) = delete;

    private:
        TNQDeferredCalls &FCalls;
    };

    void SetBuilding(bool AValue) { FisBuilding = AValue; }
    bool IsBuilding() const { return FisBuilding; }
    // While the graph is being built, queues AProc and answers true; otherwise answers false
    // and the caller goes on itself.
    bool Defer(std::function<void()> AProc);
    void RunDeferred();
    void Clear() { FDeferred.clear(); }

private:
    bool FisBuilding = false;
    bool FisDraining = false;
    int FiDepth = 0;
    std::deque<std::function<void()>> FDeferred;
};
