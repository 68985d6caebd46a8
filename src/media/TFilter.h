#pragma once

#include "TFilterCatalogue.h"

#include <QHash>
#include <QList>
#include <QMutex>
#include <QWaitCondition>

#include <gst/gst.h>

class TFilterGraph;

// A filter instantiated from a catalogue moniker and placed into a graph. Its output pins
// are ghost pads held back (blocked) until the graph renders them.
class TFilter
{
public:
    TFilter() = default;
    ~TFilter();
    TFilter(const TFilter &) = delete;
    TFilter &operator=(const TFilter &) = delete;

    void SetBaseFilter(const TFilterMoniker &AMoniker);
    bool HasBaseFilter() const { return !FMoniker.Description.isEmpty(); }
    const TFilterMoniker &Moniker() const { return FMoniker; }

    // Instantiates the moniker and adds it to the graph. False when it cannot be built.
    bool Attach(TFilterGraph &AGraph);
    void Detach();
    bool Attached() const { return FElement != nullptr; }
    GstElement *BaseFilter() const { return FElement; }

    // The file-source interface: true when the filter reads a named source.
    bool HasFileSource() const;
    // True (S_OK) when the source exists and was handed to the reader.
    bool LoadFile(const QString &AsFileName);

    // Cues the graph and waits (bounded) until the reader has exposed all its streams.
    QList<GstPad *> OutputPins(int AiTimeoutMs);
    // Lets data flow through a pin once something is linked to it.
    void ReleasePin(GstPad *APin);

private:
    static void OnPadAdded(GstElement *AElement, GstPad *APad, gpointer AData);
    static void OnNoMorePads(GstElement *AElement, gpointer AData);
    GstElement *Decoder() const;
    GstElement *Source() const;

    TFilterMoniker FMoniker;
    GstElement *FElement = nullptr;
    TFilterGraph *FGraph = nullptr;
    QMutex FLock;
    QWaitCondition FPinsChanged;
    QList<GstPad *> FPins;
    QHash<GstPad *, QPair<GstPad *, gulong>> FBlocks; // pin -> (inner pad, probe)
    bool FNoMorePads = false;
};
