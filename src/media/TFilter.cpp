/*
 * Builds a filter element from a moniker's launch description, adds it to a graph and collects the
 * source pads its decoder exposes. Attach connects the decoder's pad-added and no-more-pads
 * signals. Those callbacks run on streaming threads and publish ghost pins under FLock, which
 * wakes OutputPins; OutputPins cues the graph and waits for them. Each new pin starts blocked by a
 * probe, and ReleasePin lifts the block once the graph has linked the pin. Detach undoes all of
 * this and runs before each Attach and on destruction.
 */
#include "TFilter.h"

#include "TFilterGraph.h"

#include <QDeadlineTimer>
#include <QFileInfo>
#include <QUrl>

namespace {
// Returning OK from a blocking probe keeps the pad blocked; data flows only after ReleasePin
// removes the probe.
GstPadProbeReturn HoldData(GstPad *, GstPadProbeInfo *, gpointer)
{
    return GST_PAD_PROBE_OK; // keeps the block in place until removed
}

QString LocalName(const QString &AsName)
{
    // A URL counts only when it names a local file. Any other scheme yields an empty name, which
    // LoadFile rejects.
    if (AsName.contains(QStringLiteral("://"))) {
        const QUrl url(AsName);
        return url.isLocalFile() ? url.toLocalFile() : QString();
    }
    return AsName;
}

} // namespace

TFilter::~TFilter()
{
    Detach();
}

void TFilter::SetBaseFilter(const TFilterMoniker &AMoniker)
{
    FMoniker = AMoniker;
}

bool TFilter::Attach(TFilterGraph &AGraph)
{
    // Detaching first lets Attach run again on the same filter without keeping the previous
    // element.
    Detach();
    if (!HasBaseFilter() || !AGraph.Active())
        return false;
    GError *error = nullptr;
    // Pins are ghosted as the decoder exposes them; ghosting up front breaks the decoder.
    GstElement *element =
        gst_parse_bin_from_description(FMoniker.Description.toUtf8().constData(), FALSE, &error);
    // A parse can return an element together with an error; in that case the element is dropped.
    if (error) {
        g_error_free(error);
        if (element)
            gst_object_unref(element);
        return false;
    }
    // The parsed bin arrives floating. Sinking it gives this filter its own reference, which
    // Detach releases; the graph's bin takes another reference when the element is added.
    FElement = GST_ELEMENT(gst_object_ref_sink(element));
    FGraph = &AGraph;
    {
        // Cleared under the lock because the pad callbacks write these fields from streaming
        // threads.
        QMutexLocker locker(&FLock);
        FPins.clear();
        FBlocks.clear();
        FNoMorePads = false;
    }
    if (GstElement *decoder = Decoder()) {
        // The callbacks receive this pointer as data, and Detach disconnects them by that same
        // pointer.
        g_signal_connect(decoder, "pad-added", G_CALLBACK(&TFilter::OnPadAdded), this);
        g_signal_connect(decoder, "no-more-pads", G_CALLBACK(&TFilter::OnNoMorePads), this);
        // gst_bin_get_by_name returns a new reference; it is released here while the bin keeps the
        // decoder alive.
        gst_object_unref(decoder);
    } else {
        QMutexLocker locker(&FLock);
        FNoMorePads = true; // a filter without a decoder has no streams to offer
    }
    // If the graph refuses the element (no pipeline, already parented, or the bin add fails),
    // everything set up above is torn down.
    if (!AGraph.AddFilter(FElement, FMoniker.FriendlyName)) {
        Detach();
        return false;
    }
    return true;
}

void TFilter::Detach()
{
    if (!FElement)
        return;
    // Signals are disconnected first, so no pad callback can touch the lists while they are being
    // emptied.
    if (GstElement *decoder = Decoder()) {
        g_signal_handlers_disconnect_by_data(decoder, this);
        gst_object_unref(decoder);
    }
    // The element goes to NULL before removal so its streaming threads stop. RemoveFilter answers
    // false when the element is not a direct child of the pipeline.
    gst_element_set_state(FElement, GST_STATE_NULL);
    if (FGraph)
        FGraph->RemoveFilter(FElement);
    {
        QMutexLocker locker(&FLock);
        FPins.clear();
        // Releases the inner-pad reference that each block took in OnPadAdded.
        for (const auto &block : std::as_const(FBlocks))
            gst_object_unref(block.first);
        FBlocks.clear();
    }
    gst_object_unref(FElement);
    FElement = nullptr;
    FGraph = nullptr;
}

GstElement *TFilter::Decoder() const
{
    // Returns a new reference or null; only a bin is searched for a child named decoder.
    return FElement && GST_IS_BIN(FElement) ? gst_bin_get_by_name(GST_BIN(FElement), "decoder")
                                            : nullptr;
}

GstElement *TFilter::Source() const
{
    if (!FElement)
        return nullptr;
    // A bin answers with its child named source, and any other element with itself. Either way the
    // caller gets a reference it must release.
    if (GST_IS_BIN(FElement))
        return gst_bin_get_by_name(GST_BIN(FElement), "source");
    return GST_ELEMENT(gst_object_ref(FElement));
}

bool TFilter::HasFileSource() const
{
    GstElement *source = Source();
    if (!source)
        return false;
    // Any source with a location property counts as a file source.
    const bool isFileSource =
        g_object_class_find_property(G_OBJECT_GET_CLASS(source), "location") != nullptr;
    gst_object_unref(source);
    return isFileSource;
}

bool TFilter::LoadFile(const QString &AsFileName)
{
    const QString strLocal = LocalName(AsFileName);
    // A non-local URL, a path that is not an existing regular file, or a filter without a file
    // source is rejected, and the source is left untouched.
    if (strLocal.isEmpty() || !QFileInfo(strLocal).isFile() || !HasFileSource())
        return false;
    GstElement *source = Source();
    // The path is encoded with the platform's file-name encoding, because location takes a
    // file-system path.
    g_object_set(source, "location", QFile::encodeName(strLocal).constData(), nullptr);
    gst_object_unref(source);
    return true;
}

QList<GstPad *> TFilter::OutputPins(int AiTimeoutMs)
{
    if (!FElement || !FGraph)
        return {};
    // Pads appear only once the pipeline prerolls, so the graph is cued to PAUSED before the wait.
    if (!FGraph->Cue())
        return {};
    QDeadlineTimer deadline(AiTimeoutMs);
    QMutexLocker locker(&FLock);
    // Waits in 20 ms slices until no-more-pads fires, the deadline passes or the graph posts an
    // error. For example, with a 2000 ms timeout and a decoder that never finishes, the pins that
    // arrived within 2 s are returned.
    while (!FNoMorePads && !deadline.hasExpired() && !FGraph->ErrorPosted())
        FPinsChanged.wait(&FLock, QDeadlineTimer(20));
    // Returns a copy of the list taken under the lock; the pads themselves remain owned by the
    // element.
    return FPins;
}

void TFilter::ReleasePin(GstPad *APin)
{
    QMutexLocker locker(&FLock);
    // take removes the entry, so releasing the same pin twice, or a pin that was never blocked,
    // does nothing.
    const auto block = FBlocks.take(APin);
    if (block.first) {
        gst_pad_remove_probe(block.first, block.second);
        gst_object_unref(block.first);
    }
}

void TFilter::OnPadAdded(GstElement *, GstPad *APad, gpointer AData)
{
    auto *self = static_cast<TFilter *>(AData);
    // Sink pads are ignored; only decoder outputs become pins.
    if (GST_PAD_DIRECTION(APad) != GST_PAD_SRC)
        return;
    // The probe is added before the pad is ghosted and published, so no data passes before a
    // renderer is linked.
    const gulong probe =
        gst_pad_add_probe(APad, GST_PAD_PROBE_TYPE_BLOCK_DOWNSTREAM, HoldData, nullptr, nullptr);
    // A ghost pad with a generated name lets the outer bin expose the decoder's inner pad.
    GstPad *pin = gst_ghost_pad_new(nullptr, APad);
    gst_pad_set_active(pin, TRUE);
    gst_element_add_pad(self->FElement, pin);
    QMutexLocker locker(&self->FLock);
    self->FPins.append(pin);
    // The map is keyed by the outer ghost pin. The inner pad is referenced so that ReleasePin can
    // later remove its probe.
    self->FBlocks.insert(pin, {GST_PAD(gst_object_ref(APad)), probe});
    self->FPinsChanged.wakeAll();
}

void TFilter::OnNoMorePads(GstElement *, gpointer AData)
{
    auto *self = static_cast<TFilter *>(AData);
    QMutexLocker locker(&self->FLock);
    // Marks the pin list complete and wakes any OutputPins waiter.
    self->FNoMorePads = true;
    self->FPinsChanged.wakeAll();
}
