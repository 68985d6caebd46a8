#pragma once

#include <QtGlobal>

// Transport notifications a graph hands to the controls bound to it.
enum TControlEvent
{
    ceActive,
    ceDeactive,
    cePlay,
    cePause,
    ceStop,
    ceRemoved,
};

// What a control implements to be told about a graph it is bound to.
class IFilterGraphNotify
{
public:
    virtual ~IFilterGraphNotify() = default;
    virtual void ControlEvent(TControlEvent AEvent) = 0;
    virtual void GraphEvent(int AiEvent, qintptr AParam1, qintptr AParam2) = 0;
};
