#pragma once

#include <QByteArray>
#include <QString>

// What both fuzz targets share: one application for the whole process, quiet Qt messages,
// and a loud stop when an invariant of ours breaks (libFuzzer then keeps the input).
namespace NQFuzzSupport {

// Creates the one QApplication on the offscreen platform, with the Korean regional settings the
// program's users have (both kept when the caller set them). Call from LLVMFuzzerInitialize.
void pcStartApplication(int *argc, char ***argv);

// Reports a broken invariant and aborts, so the input counts as a crash.
[[noreturn]] void pcFail(const char *AWhat, const QString &ADetail = QString());

// The bytes of one libFuzzer input.
inline QByteArray fcInput(const unsigned char *AData, size_t ASize)
{
    return QByteArray(reinterpret_cast<const char *>(AData), qsizetype(ASize));
}

} // namespace NQFuzzSupport
