/*
 * Wraps one GStreamer pipeline as a filter graph with building, file rendering, transport, volume,
 * rate and position operations. SetActive creates and destroys the pipeline. RenderFile attaches a
 * reading TFilter, waits for its pins and links each one to an audio renderer chain or a
 * discarding sink. Bus messages reach BusSync on streaming threads and are forwarded as queued
 * calls tagged with FGeneration, so events from a pipeline cleared or torn down in the meantime
 * are dropped. Positions are in 100 ns units, volume runs 0..ciMaxVolume on a cubic scale, and the
 * rate is applied by a seek once the graph is prerolled.
 */
#include "TFilterGraph.h"

#include "TFilter.h"
#include "TFilterCatalogue.h"

#include <QDeadlineTimer>
#include <QMetaObject>

#include <gst/audio/streamvolume.h>

#include <algorithm>

namespace {
// Conversion and tempo correction ahead of the volume, so that any rate keeps the pitch.
const char *const csRendererChain =
    "audioconvert ! audioresample ! scaletempo ! audioconvert ! audioresample ! "
    "volume name=volume ! ";
// GStreamer refuses a rate of 0; the slowest rate we hand it.
constexpr double cdbMinEffectiveRate = 0.1;

// Collects every volume-factory element anywhere in the pipeline, nested bins included, each with
// its own reference. Without a pipeline the list is empty.
QList<GstElement *> VolumeElements(GstElement *APipeline)
{
    QList<GstElement *> lst;
    if (!APipeline)
        return lst;
    GstIterator *it = gst_bin_iterate_all_by_element_factory_name(GST_BIN(APipeline), "volume");
    GValue item = G_VALUE_INIT;
    while (gst_iterator_next(it, &item) == GST_ITERATOR_OK) {
        lst.append(GST_ELEMENT(g_value_dup_object(&item))); // callers release each one
        g_value_reset(&item);
    }
    g_value_unset(&item);
    gst_iterator_free(it);
    return lst;
}

} // namespace

// GStreamer starts on the first graph, not with the program: its plugin scan alone can take
// half a second on a first start, and most runs never play a sound.
TFilterGraph::TFilterGraph(QObject *AParent) : QObject(AParent) {}

void TFilterGraph::EnsureGStreamer()
{
    // Initialises GStreamer on first use; later calls do nothing.
    if (!gst_is_initialized())
        gst_init(nullptr, nullptr);
}

TFilterGraph::~TFilterGraph()
{
    // Notifiers are detached before they are told, so one that calls RemoveNotifier from its
    // handler does not disturb the loop.
    const QList<IFilterGraphNotify *> lst = FNotifiers;
    FNotifiers.clear();
    for (IFilterGraphNotify *notify : lst)
        notify->ControlEvent(ceRemoved);
    // The pipeline is torn down after the ceRemoved round; this does nothing if the graph is
    // already inactive.
    SetActive(false);
}

void TFilterGraph::SetActive(bool AisActive)
{
    if (AisActive == Active())
        return;
    if (AisActive) {
        EnsureGStreamer();
        FPipeline = gst_pipeline_new("nordquill graph");
        // Sinks the floating reference, so the graph owns the pipeline until deactivation.
        gst_object_ref_sink(FPipeline);
        GstBus *bus = gst_element_get_bus(FPipeline);
        // A synchronous handler sees each message on the posting thread and drops it, so nothing
        // queues on the bus and no main loop is needed.
        gst_bus_set_sync_handler(bus, &TFilterGraph::BusSync, this, nullptr);
        gst_object_unref(bus);
        FState = gsStopped;
        // A fresh pipeline plays at rate 1, so only an FRate other than 1 triggers a seek later.
        FAppliedRate = 1.0;
        FErrorPosted = false;
        Notify(ceActive);
        return;
    }
    // Bumping the generation first makes any bus callbacks already queued for this pipeline ignore
    // themselves.
    ++FGeneration;
    gst_element_set_state(FPipeline, GST_STATE_NULL);
    // Owned filters are destroyed after the pipeline reaches NULL. Their Detach removes their
    // elements from the pipeline, which still exists at this point.
    FOwnedFilters.clear();
    GstBus *bus = gst_element_get_bus(FPipeline);
    // The handler is removed before the last unref, so no message reaches this object after it
    // lets go of the pipeline.
    gst_bus_set_sync_handler(bus, nullptr, nullptr, nullptr);
    gst_object_unref(bus);
    gst_object_unref(FPipeline);
    FPipeline = nullptr;
    Notify(ceDeactive);
}

bool TFilterGraph::ClearGraph()
{
    if (!FPipeline)
        return false;
    // As in SetActive, the generation bump voids events already queued for the old contents.
    ++FGeneration;
    gst_element_set_state(FPipeline, GST_STATE_NULL);
    FOwnedFilters.clear();
    QList<GstElement *> lstChildren;
    // Children are copied out with references first, so none are removed from the bin while its
    // iterator walks it.
    GstIterator *it = gst_bin_iterate_elements(GST_BIN(FPipeline));
    GValue item = G_VALUE_INIT;
    while (gst_iterator_next(it, &item) == GST_ITERATOR_OK) {
        lstChildren.append(GST_ELEMENT(g_value_dup_object(&item)));
        g_value_reset(&item);
    }
    g_value_unset(&item);
    gst_iterator_free(it);
    for (GstElement *child : lstChildren) {
        gst_bin_remove(GST_BIN(FPipeline), child);
        gst_object_unref(child);
    }
    // Back to a fresh state: stopped, rate 1, no error and zero buffer counters.
    FState = gsStopped;
    FisRewindOnRun = false;
    FAppliedRate = 1.0;
    FErrorPosted = false;
    FBuffers = 0;
    FFirstBufferTime = 0;
    emit GraphChanged();
    return true;
}

bool TFilterGraph::AddFilter(GstElement *AFilter, const QString &AsName)
{
    // Refused when there is no pipeline or element, or when the element already has a parent, so
    // an element is never in two bins.
    if (!FPipeline || !AFilter || GST_OBJECT_PARENT(AFilter))
        return false;
    // The friendly name becomes the element name that FindFilterByName looks up. A name already
    // used in the bin makes gst_bin_add fail.
    if (!AsName.isEmpty())
        gst_object_set_name(GST_OBJECT(AFilter), AsName.toUtf8().constData());
    const bool isAdded = gst_bin_add(GST_BIN(FPipeline), AFilter);
    if (isAdded)
        emit GraphChanged();
    return isAdded;
}

bool TFilterGraph::RemoveFilter(GstElement *AFilter)
{
    // Only direct children of the pipeline are removed; anything else answers false.
    if (!FPipeline || !AFilter || GST_OBJECT_PARENT(AFilter) != GST_OBJECT(FPipeline))
        return false;
    gst_element_set_state(AFilter, GST_STATE_NULL);
    const bool isRemoved = gst_bin_remove(GST_BIN(FPipeline), AFilter);
    if (isRemoved)
        emit GraphChanged();
    return isRemoved;
}

GstElement *TFilterGraph::FindFilterByName(const QString &AsName) const
{
    if (!FPipeline)
        return nullptr;
    // Returns a new reference the caller must release, or null; the search also descends into
    // child bins.
    return gst_bin_get_by_name(GST_BIN(FPipeline), AsName.toUtf8().constData());
}

int TFilterGraph::RenderFile(const QString &AsFileName)
{
    // Results: 0 when at least one audio stream was rendered and no error was posted, -1 when no
    // reader could be built, -2 when the file could not be handed to it, and -3 otherwise.
    constexpr int ciNoReader = -1, ciNoSource = -2, ciNoStream = -3;
    TFilterMoniker moniker;
    if (!Active() || !TFilterCatalogue::Find(TFilterCatalogue::csDirectShowFilters,
                                             TFilterCatalogue::csFileSource, moniker))
        return ciNoReader;
    auto filter = std::make_unique<TFilter>();
    filter->SetBaseFilter(moniker);
    if (!filter->Attach(*this))
        return ciNoReader;
    TFilter &reader = *filter;
    // The graph takes ownership before loading, so a reader that fails LoadFile stays in the graph
    // until ClearGraph or deactivation.
    FOwnedFilters.push_back(std::move(filter));
    if (!reader.LoadFile(AsFileName))
        return ciNoSource;
    int iAudio = 0;
    // Pins come back once the reader has exposed its streams or the timeout has passed; each pin
    // is rendered on its own.
    const QList<GstPad *> lstPins = reader.OutputPins(ciPinTimeoutMs);
    for (GstPad *pin : lstPins) {
        bool isAudio = false;
        if (RenderPin(reader, pin, &isAudio) && isAudio)
            ++iAudio;
    }
    // For example, two pins, one audio and one not, both linked with no error posted, give iAudio
    // = 1 and a result of 0.
    return iAudio > 0 && !ErrorPosted() ? 0 : ciNoStream;
}

// Links a new pad to ARenderer's sink pad only while that sink is still unlinked and the pad's
// first caps structure names an audio type, so at most one pad is linked per renderer.
void TFilterGraph::LinkAudioPad(GstElement *, GstPad *APad, gpointer ARenderer)
{
    GstPad *sink = gst_element_get_static_pad(GST_ELEMENT(ARenderer), "sink");
    if (sink && !gst_pad_is_linked(sink)) {
        GstCaps *caps = gst_pad_query_caps(APad, nullptr);
        const bool isAudio =
            caps && gst_caps_get_size(caps) > 0 &&
            g_str_has_prefix(gst_structure_get_name(gst_caps_get_structure(caps, 0)), "audio/");
        if (caps)
            gst_caps_unref(caps);
        if (isAudio)
            gst_pad_link(APad, sink);
    }
    if (sink)
        gst_object_unref(sink);
}

GstElement *TFilterGraph::CreateAudioRenderer()
{
    EnsureGStreamer();
    // The conversion chain is prefixed to the sink description, e.g. "... ! volume name=volume !
    // autoaudiosink". It is parsed as one bin whose unlinked sink pad is ghosted (TRUE).
    const QByteArray desc =
        QByteArray(csRendererChain) + TFilterCatalogue::AudioSinkDescription().toUtf8();
    GError *error = nullptr;
    GstElement *renderer = gst_parse_bin_from_description(desc.constData(), TRUE, &error);
    if (error) {
        g_error_free(error);
        if (renderer)
            gst_object_unref(renderer);
        return nullptr;
    }
    // The current volume is set before the renderer joins the graph, so a new stream starts at the
    // chosen level.
    ApplyVolume(renderer);
    if (GstElement *volume = gst_bin_get_by_name(GST_BIN(renderer), "volume")) {
        GstPad *src = gst_element_get_static_pad(volume, "src");
        // Counts every buffer that leaves the volume element; the first one also records when it
        // arrived.
        gst_pad_add_probe(src, GST_PAD_PROBE_TYPE_BUFFER, &TFilterGraph::CountBuffer, this,
                          nullptr);
        gst_object_unref(src);
        gst_object_unref(volume);
    }
    return renderer;
}

bool TFilterGraph::RenderPin(TFilter &AFilter, GstPad *APin, bool *AisAudio)
{
    if (!FPipeline || !APin || GST_PAD_DIRECTION(APin) != GST_PAD_SRC || gst_pad_is_linked(APin))
        return false;
    // A pin whose caps are ANY, empty or cannot be queried is treated as audio.
    bool isAudio = true;
    if (GstCaps *caps = gst_pad_query_caps(APin, nullptr)) {
        if (!gst_caps_is_any(caps) && gst_caps_get_size(caps) > 0)
            isAudio =
                g_str_has_prefix(gst_structure_get_name(gst_caps_get_structure(caps, 0)), "audio/");
        gst_caps_unref(caps);
    }
    // Pictures have no window in this program: such streams are consumed unseen.
    GstElement *renderer =
        isAudio ? CreateAudioRenderer()
                : gst_parse_bin_from_description("fakesink sync=false async=false", TRUE, nullptr);
    // If the renderer fails to parse, the pin stays unlinked and blocked.
    if (!renderer)
        return false;
    if (!gst_bin_add(GST_BIN(FPipeline), renderer))
        return false;
    GstPad *sink = gst_element_get_static_pad(renderer, "sink");
    const bool isLinked = sink && gst_pad_link(APin, sink) == GST_PAD_LINK_OK;
    if (sink)
        gst_object_unref(sink);
    // After a failed link, the renderer is stopped and removed again, which also drops the bin's
    // reference to it.
    if (!isLinked) {
        gst_element_set_state(renderer, GST_STATE_NULL);
        gst_bin_remove(GST_BIN(FPipeline), renderer);
        return false;
    }
    // The renderer is brought to the pipeline's current state, such as PAUSED after Cue, before
    // the pin's block is lifted, so arriving data finds it ready.
    gst_element_sync_state_with_parent(renderer);
    AFilter.ReleasePin(APin);
    if (AisAudio)
        *AisAudio = isAudio;
    emit GraphChanged();
    return true;
}

// Setting PAUSED starts prerolling. An ASYNC answer also counts as success, so Cue can return
// before prerolling completes.
bool TFilterGraph::Cue()
{
    return FPipeline &&
           gst_element_set_state(FPipeline, GST_STATE_PAUSED) != GST_STATE_CHANGE_FAILURE;
}

QString TFilterGraph::LastError() const
{
    // BusSync writes the error text from streaming threads, hence the lock.
    QMutexLocker locker(&FErrorLock);
    return FLastError;
}

bool TFilterGraph::Play()
{
    if (!FPipeline)
        return false;
    // A stopped graph rewinds here, when it runs again, rather than in Stop.
    if (FisRewindOnRun) {
        FisRewindOnRun = false;
        SetCurrentPosition(0);
    }
    // FAppliedRate is the rate set by the last successful seek. With FRate 1.5 and 1.0 applied,
    // Play waits up to ciCueTimeoutMs and then seeks at 1.5.
    if (FAppliedRate != FRate) {
        // The rate rides on a seek, which needs the graph cued: wait for that (bounded) so
        // that the sound starts at the chosen speed.
        WaitCued(ciCueTimeoutMs);
        ApplyRate();
    }
    // FState and the notifiers change only when the state change did not fail; an ASYNC change
    // counts as started.
    if (gst_element_set_state(FPipeline, GST_STATE_PLAYING) == GST_STATE_CHANGE_FAILURE)
        return false;
    FState = gsPlaying;
    Notify(cePlay);
    return true;
}

bool TFilterGraph::Pause()
{
    if (!FPipeline ||
        gst_element_set_state(FPipeline, GST_STATE_PAUSED) == GST_STATE_CHANGE_FAILURE)
        return false;
    FState = gsPaused;
    Notify(cePause);
    return true;
}

bool TFilterGraph::Stop()
{
    if (!FPipeline)
        return false;
    GstState current = GST_STATE_NULL, pending = GST_STATE_VOID_PENDING;
    // A zero timeout reads the state without waiting.
    gst_element_get_state(FPipeline, &current, &pending, 0);
    // A stopped graph stays built and cued; it goes back to the start when it runs again.
    // (Rewinding here would flush what the sinks hold, e.g. truncate a file sink.)
    if (current != GST_STATE_NULL || pending != GST_STATE_VOID_PENDING) {
        // Only a pipeline that has left NULL, or is changing state, is paused and marked to
        // rewind. A pipeline in NULL is simply marked stopped.
        if (gst_element_set_state(FPipeline, GST_STATE_PAUSED) == GST_STATE_CHANGE_FAILURE)
            return false;
        FisRewindOnRun = true;
    }
    FState = gsStopped;
    Notify(ceStop);
    return true;
}

void TFilterGraph::SetVolume(int AiVolume)
{
    // The value is clamped to 0..ciMaxVolume and then pushed to every volume element in the
    // pipeline, releasing each reference after use.
    FVolume = std::clamp(AiVolume, 0, ciMaxVolume);
    for (GstElement *volume : VolumeElements(FPipeline)) {
        ApplyVolume(volume);
        gst_object_unref(volume);
    }
}

void TFilterGraph::ApplyVolume(GstElement *ARenderer) const
{
    // The 0..10000 scale is taken as a loudness fader: cubic, so that halfway sounds half.
    const double dbLinear = gst_stream_volume_convert_volume(GST_STREAM_VOLUME_FORMAT_CUBIC,
                                                             GST_STREAM_VOLUME_FORMAT_LINEAR,
                                                             double(FVolume) / ciMaxVolume);
    // A renderer bin is searched for its child named volume; any other element is taken to be the
    // volume element itself. For example, half of ciMaxVolume is 0.5 cubic, which converts to 0.5³
    // = 0.125 linear.
    GstElement *volume = GST_IS_BIN(ARenderer) ? gst_bin_get_by_name(GST_BIN(ARenderer), "volume")
                                               : GST_ELEMENT(gst_object_ref(ARenderer));
    if (!volume)
        return;
    g_object_set(volume, "volume", dbLinear, nullptr);
    gst_object_unref(volume);
}

void TFilterGraph::SetRate(double AdbRate)
{
    // The rate is stored even when it cannot be applied yet; HandlePrerolled or Play applies it
    // later.
    FRate = AdbRate;
    ApplyRate();
}

bool TFilterGraph::IsPrerolled() const
{
    GstState current = GST_STATE_NULL;
    // Prerolled means the non-waiting state query reports a settled state of PAUSED or higher; a
    // pending async change answers false.
    return FPipeline &&
           gst_element_get_state(FPipeline, &current, nullptr, 0) == GST_STATE_CHANGE_SUCCESS &&
           current >= GST_STATE_PAUSED;
}

bool TFilterGraph::WaitCued(int AiTimeoutMs) const
{
    // A sink added after the graph was cued makes it re-cue: poll until it really has.
    const QDeadlineTimer deadline(AiTimeoutMs);
    // Each poll waits up to 20 ms, and a failed state change ends the wait at once. The loop runs
    // at least once, so even a zero timeout checks.
    do {
        GstState current = GST_STATE_NULL;
        const GstStateChangeReturn ret =
            gst_element_get_state(FPipeline, &current, nullptr, 20 * GST_MSECOND);
        if (ret == GST_STATE_CHANGE_FAILURE)
            return false;
        if (ret == GST_STATE_CHANGE_SUCCESS && current >= GST_STATE_PAUSED)
            return true;
    } while (!deadline.hasExpired());
    return false;
}

bool TFilterGraph::ApplyRate()
{
    // A seek needs a prerolled pipeline with at least one audio renderer, counted by its volume
    // element. Otherwise the rate stays pending.
    if (!IsPrerolled() || AudioRendererCount() == 0)
        return false;
    gint64 iPosition = 0;
    if (!gst_element_query_position(FPipeline, GST_FORMAT_TIME, &iPosition))
        iPosition = 0;
    // Rates below 0.1, including 0 and negative ones, are sent as 0.1, while FRate keeps the
    // requested value. A flushing, accurate seek to the current position resumes there at the new
    // rate, and scaletempo keeps the pitch.
    const bool isDone =
        gst_element_seek(FPipeline, std::max(FRate, cdbMinEffectiveRate), GST_FORMAT_TIME,
                         GstSeekFlags(GST_SEEK_FLAG_FLUSH | GST_SEEK_FLAG_ACCURATE),
                         GST_SEEK_TYPE_SET, iPosition, GST_SEEK_TYPE_NONE, GST_CLOCK_TIME_NONE);
    if (isDone)
        FAppliedRate = FRate;
    return isDone;
}

int TFilterGraph::AudioRendererCount() const
{
    // Each renderer chain holds one volume element, so counting volume elements counts audio
    // renderers; the references are released at once.
    const QList<GstElement *> lst = VolumeElements(FPipeline);
    for (GstElement *volume : lst)
        gst_object_unref(volume);
    return lst.size();
}

bool TFilterGraph::GetDuration(qint64 &AiDuration) const
{
    gint64 iNs = 0;
    if (!FPipeline || !gst_element_query_duration(FPipeline, GST_FORMAT_TIME, &iNs) || iNs < 0)
        return false;
    // Nanoseconds divided by 100 give 100 ns units, so a 3 s stream (3,000,000,000 ns) reports
    // 30,000,000.
    AiDuration = iNs / 100;
    return true;
}

bool TFilterGraph::GetCurrentPosition(qint64 &AiPosition) const
{
    gint64 iNs = 0;
    if (!FPipeline || !gst_element_query_position(FPipeline, GST_FORMAT_TIME, &iNs) || iNs < 0)
        return false;
    AiPosition = iNs / 100;
    return true;
}

bool TFilterGraph::GetStopPosition(qint64 &AiPosition) const
{
    return GetDuration(AiPosition); // the graph never sets a stop before the end
}

bool TFilterGraph::SetCurrentPosition(qint64 AiPosition)
{
    // Negative positions become 0, and 20,000,000 seeks to 2 s. The seek carries the current rate,
    // so seeking keeps the speed.
    return FPipeline &&
           gst_element_seek(FPipeline, std::max(FRate, cdbMinEffectiveRate), GST_FORMAT_TIME,
                            GstSeekFlags(GST_SEEK_FLAG_FLUSH | GST_SEEK_FLAG_ACCURATE),
                            GST_SEEK_TYPE_SET, std::max<qint64>(AiPosition, 0) * 100,
                            GST_SEEK_TYPE_NONE, GST_CLOCK_TIME_NONE);
}

void TFilterGraph::AddNotifier(IFilterGraphNotify *ANotify)
{
    // Null and duplicate notifiers are ignored, so each one is told once per event.
    if (ANotify && !FNotifiers.contains(ANotify))
        FNotifiers.append(ANotify);
}

void TFilterGraph::RemoveNotifier(IFilterGraphNotify *ANotify)
{
    FNotifiers.removeAll(ANotify);
}

void TFilterGraph::Notify(TControlEvent AEvent)
{
    // The loop runs over a copy, so notifiers may add or remove themselves while being told.
    const QList<IFilterGraphNotify *> lst = FNotifiers;
    for (IFilterGraphNotify *notify : lst)
        notify->ControlEvent(AEvent);
}

GstBusSyncReply TFilterGraph::BusSync(GstBus *, GstMessage *AMessage, gpointer AData)
{
    auto *self = static_cast<TFilterGraph *>(AData);
    // The generation is read on the streaming thread when the message is posted, so a graph
    // cleared before the queued call runs will drop it.
    const quint64 iGeneration = self->FGeneration.load();
    // EOS and ASYNC_DONE count only when the pipeline itself posts them, meaning the whole graph,
    // not a single element.
    const bool isFromGraph = GST_MESSAGE_SRC(AMessage) == GST_OBJECT(self->FPipeline);
    switch (GST_MESSAGE_TYPE(AMessage)) {
    case GST_MESSAGE_EOS:
        if (isFromGraph)
            QMetaObject::invokeMethod(
                self, [self, iGeneration] { self->HandleEndOfStream(iGeneration); },
                Qt::QueuedConnection);
        break;
    case GST_MESSAGE_ERROR: {
        GError *error = nullptr;
        gst_message_parse_error(AMessage, &error, nullptr);
        {
            QMutexLocker locker(&self->FErrorLock);
            // The text is stored under the lock and the flag is set at once, so RenderFile and
            // OutputPins see the error before the queued handler runs.
            self->FLastError = QString::fromUtf8(error ? error->message : "");
        }
        if (error)
            g_error_free(error);
        self->FErrorPosted = true;
        QMetaObject::invokeMethod(
            self, [self, iGeneration] { self->HandleError(iGeneration); }, Qt::QueuedConnection);
        break;
    }
    case GST_MESSAGE_ASYNC_DONE:
        if (isFromGraph)
            QMetaObject::invokeMethod(
                self, [self, iGeneration] { self->HandlePrerolled(iGeneration); },
                Qt::QueuedConnection);
        break;
    default:
        break;
    }
    // Every message is dropped after handling, so none pile up on the bus.
    return GST_BUS_DROP;
}

GstPadProbeReturn TFilterGraph::CountBuffer(GstPad *, GstPadProbeInfo *, gpointer AData)
{
    auto *self = static_cast<TFilterGraph *>(AData);
    qint64 iNone = 0;
    // Only the first buffer stores its time, because the exchange succeeds only while the value is
    // still 0; the time is monotonic, in microseconds.
    self->FFirstBufferTime.compare_exchange_strong(iNone, g_get_monotonic_time());
    ++self->FBuffers;
    return GST_PAD_PROBE_OK;
}

void TFilterGraph::HandleEndOfStream(quint64 AiGeneration)
{
    // Events from an earlier generation, or arriving after deactivation, are ignored.
    if (AiGeneration != FGeneration.load() || !FPipeline)
        return;
    // Listeners hear of the end of stream both through the DSEvent signal and through each
    // notifier's GraphEvent.
    emit DSEvent(ciEC_COMPLETE, 0, 0);
    const QList<IFilterGraphNotify *> lst = FNotifiers;
    for (IFilterGraphNotify *notify : lst)
        notify->GraphEvent(ciEC_COMPLETE, 0, 0);
}

void TFilterGraph::HandleError(quint64 AiGeneration)
{
    // Errors arriving while the graph is stopped, such as those raised during RenderFile's cueing,
    // are ignored here; LastError and ErrorPosted still hold them.
    if (AiGeneration != FGeneration.load() || !FPipeline || FState == gsStopped)
        return;
    // A stream that broke off playing is over: the graph reports it and stands still.
    gst_element_set_state(FPipeline, GST_STATE_NULL);
    FState = gsStopped;
    emit DSEvent(ciEC_ERRORABORT, 0, 0);
    const QList<IFilterGraphNotify *> lst = FNotifiers;
    for (IFilterGraphNotify *notify : lst)
        notify->GraphEvent(ciEC_ERRORABORT, 0, 0);
}

void TFilterGraph::HandlePrerolled(quint64 AiGeneration)
{
    // Once preroll completes, a rate requested earlier is applied; this is how SetRate on a graph
    // that was not yet cued takes effect.
    if (AiGeneration == FGeneration.load() && FAppliedRate != FRate)
        ApplyRate();
}
