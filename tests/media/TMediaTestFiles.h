#pragma once

#include <QByteArray>
#include <QString>

// Sound files made at test time: a WAV written directly, compressed formats encoded by
// GStreamer from a test tone.
namespace TMediaTestFiles {

// Mono 16-bit 44.1 kHz sine tone.
bool WriteWav(const QString &AsPath, double AdbSeconds, double AdbFrequency = 440.0);
// Runs "audiotestsrc ... ! <AsEncoder> ! filesink location=AsPath" to its end.
bool Encode(const QString &AsPath, const QString &AsEncoder, double AdbSeconds);
// True when every named element exists on this system.
bool HasElements(const QStringList &AlstNames);
bool IsAllZero(const QByteArray &AData);

} // namespace TMediaTestFiles
