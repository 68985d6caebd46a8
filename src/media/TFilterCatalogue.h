#pragma once

#include <QList>
#include <QString>

// What a catalogue entry instantiates: a pipeline fragment in gst-launch syntax.
struct TFilterMoniker
{
    QString FriendlyName;
    QString Description;
};

struct TFilterCategory
{
    QString FriendlyName;
    QList<TFilterMoniker> Filters;
};

// The program's own filter catalogue. The names the engine looks up resolve to GStreamer
// elements that really decode on this system.
class TFilterCatalogue
{
public:
    static const QString csDirectShowFilters;
    static const QString csAudioRenderers;
    static const QString csWMASFReader;
    static const QString csFileSource;
    static const QString csDefaultAudioRenderer;
    static const char *const csAudioSinkVariable;

    // Categories in catalogue order, built fresh so that the sink variable is read each time.
    static QList<TFilterCategory> Categories();

    // First filter of the named category, both names compared after lower-casing.
    static bool Find(const QString &AsCategory, const QString &AsFilter, TFilterMoniker &AMoniker);

    // PINARO_AUDIO_SINK when set, else autoaudiosink.
    static QString AudioSinkDescription();
};
