/*
 * Builds sound files for the media tests and checks what the GStreamer install provides. WriteWav
 * computes a mono 16-bit sine wave in memory and writes it after a 44-byte RIFF header through
 * QSaveFile, so the file appears only when the commit succeeds. Encode and HasElements start
 * GStreamer on first use. Encode runs a launch line to end of stream and succeeds only if that
 * yields a non-empty file.
 */
#include "TMediaTestFiles.h"

#include <QFile>
#include <QSaveFile>
#include <QStringList>
#include <QtEndian>

#include <cmath>

#include <gst/gst.h>

namespace TMediaTestFiles {

bool WriteWav(const QString &AsPath, double AdbSeconds, double AdbFrequency)
{
    constexpr quint32 ciRate = 44100;
    // Truncates: 0.5 s gives 22050 samples, at 2 bytes each a 44100-byte data chunk.
    const quint32 iSamples = quint32(AdbSeconds * ciRate);
    QByteArray data(int(iSamples * 2), Qt::Uninitialized);
    for (quint32 i = 0; i < iSamples; ++i) {
        const qint16 v = qint16(12000 * std::sin(2 * M_PI * AdbFrequency * i / ciRate));
        qToLittleEndian(v, data.data() + i * 2);
    }
    QByteArray header;
    auto u32 = [&header](quint32 AValue) {
        char b[4];
        qToLittleEndian(AValue, b);
        header.append(b, 4);
    };
    auto u16 = [&header](quint16 AValue) {
        char b[2];
        qToLittleEndian(AValue, b);
        header.append(b, 2);
    };
    header.append("RIFF");
    // Counts every byte after this field: the 36 header bytes that follow plus the data, e.g. 36 +
    // 44100.
    u32(36 + data.size());
    header.append("WAVEfmt ");
    u32(16);
    u16(1);
    u16(1);
    u32(ciRate);
    // Byte rate is rate times 2-byte frames, 88200; then block align 2 and 16 bits per sample.
    u32(ciRate * 2);
    u16(2);
    u16(16);
    header.append("data");
    u32(data.size());
    QSaveFile file(AsPath);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    file.write(header);
    file.write(data);
    return file.commit();
}

bool Encode(const QString &AsPath, const QString &AsEncoder, double AdbSeconds)
{
    if (!gst_is_initialized())
        gst_init(nullptr, nullptr);
    // The source emits 1024-sample buffers: 0.5 s gives int(22050 / 1024) = 21 buffers, about 0.49
    // s.
    const int iBuffers = int(AdbSeconds * 44100 / 1024);
    const QString strLaunch =
        QStringLiteral("audiotestsrc num-buffers=%1 samplesperbuffer=1024 freq=440 ! "
                       "audio/x-raw,rate=44100,channels=1 ! audioconvert ! %2 ! "
                       "filesink location=\"%3\"")
            .arg(iBuffers)
            .arg(AsEncoder, AsPath);
    GError *error = nullptr;
    GstElement *pipeline = gst_parse_launch(strLaunch.toUtf8().constData(), &error);
    // A pipeline may come back together with an error; any error counts as failure and the partial
    // pipeline is released.
    if (error) {
        g_error_free(error);
        if (pipeline)
            gst_object_unref(pipeline);
        return false;
    }
    gst_element_set_state(pipeline, GST_STATE_PLAYING);
    GstBus *bus = gst_element_get_bus(pipeline);
    // Waits at most 30 s; a timeout yields null and counts as failure.
    GstMessage *msg = gst_bus_timed_pop_filtered(
        bus, 30 * GST_SECOND, GstMessageType(GST_MESSAGE_EOS | GST_MESSAGE_ERROR));
    const bool isDone = msg && GST_MESSAGE_TYPE(msg) == GST_MESSAGE_EOS;
    if (msg)
        gst_message_unref(msg);
    gst_object_unref(bus);
    gst_element_set_state(pipeline, GST_STATE_NULL);
    gst_object_unref(pipeline);
    // An end of stream with an empty file still fails.
    return isDone && QFile(AsPath).size() > 0;
}

bool HasElements(const QStringList &AlstNames)
{
    if (!gst_is_initialized())
        gst_init(nullptr, nullptr);
    for (const QString &name : AlstNames) {
        GstElementFactory *factory = gst_element_factory_find(name.toUtf8().constData());
        if (!factory)
            return false;
        gst_object_unref(factory);
    }
    return true;
}

bool IsAllZero(const QByteArray &AData)
{
    // An empty array counts as all zero.
    return std::all_of(AData.cbegin(), AData.cend(), [](char c) { return c == 0; });
}

} // namespace TMediaTestFiles
