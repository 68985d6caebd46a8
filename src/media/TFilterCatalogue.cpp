/*
 * Maps catalogue names to GStreamer launch descriptions. Categories builds a fresh list on each
 * call, so the renderer's sink follows the environment variable as it is at that moment. Find
 * walks that list.
 */
#include "TFilterCatalogue.h"

const QString TFilterCatalogue::csDirectShowFilters = QStringLiteral("DirectShow Filters");
const QString TFilterCatalogue::csAudioRenderers = QStringLiteral("Audio Renderers");
const QString TFilterCatalogue::csWMASFReader = QStringLiteral("WM ASF Reader");
const QString TFilterCatalogue::csFileSource = QStringLiteral("File Source (Async.)");
const QString TFilterCatalogue::csDefaultAudioRenderer =
    QStringLiteral("Default DirectSound Device");
const char *const TFilterCatalogue::csAudioSinkVariable = "PINARO_AUDIO_SINK";

namespace {
// A reading source filter: the file, typefinding and whichever decoder fits.
const QString csDecodingSource = QStringLiteral("filesrc name=source ! decodebin name=decoder");

} // namespace

QList<TFilterCategory> TFilterCatalogue::Categories()
{
    // Both reader names resolve to the same decoding chain, and the single renderer resolves to
    // the configured sink.
    return {
        {csDirectShowFilters,
         {{csFileSource, csDecodingSource}, {csWMASFReader, csDecodingSource}}},
        {csAudioRenderers, {{csDefaultAudioRenderer, AudioSinkDescription()}}},
    };
}

bool TFilterCatalogue::Find(const QString &AsCategory, const QString &AsFilter,
                            TFilterMoniker &AMoniker)
{
    const QList<TFilterCategory> lstCategories = Categories();
    for (const TFilterCategory &category : lstCategories) {
        // Names are compared after lower-casing, so "audio renderers" finds the renderer category.
        if (category.FriendlyName.toLower() != AsCategory.toLower())
            continue;
        for (const TFilterMoniker &moniker : category.Filters) {
            if (moniker.FriendlyName.toLower() == AsFilter.toLower()) {
                AMoniker = moniker;
                return true;
            }
        }
        // The first category whose name matches ends the search, found or not. A second category
        // with the same name is never searched.
        return false; // only the first matching category is searched
    }
    return false;
}

QString TFilterCatalogue::AudioSinkDescription()
{
    // Surrounding whitespace is trimmed, so "  alsasink " becomes alsasink. An unset or blank
    // variable gives autoaudiosink.
    const QString strSink = qEnvironmentVariable(csAudioSinkVariable).trimmed();
    return strSink.isEmpty() ? QStringLiteral("autoaudiosink") : strSink;
}
