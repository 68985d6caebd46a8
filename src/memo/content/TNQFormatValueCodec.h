#pragma once

#include <QVariant>

class TNQByteWriter;
class TNQByteReader;

// Writes and reads the values that text formats hold (numbers, texts, colours, brushes,
// pens, lengths, tab stops and lists of them) with their exact type, since the format
// getters answer only for the type they expect. Other types are not written at all.
class TNQFormatValueCodec
{
public:
    // False, with nothing written, when the value's type is not one we keep.
    static bool fcWrite(TNQByteWriter &AWriter, const QVariant &AValue);
    // False when the bytes are not a valid value.
    static bool fcRead(TNQByteReader &AReader, QVariant &AValue);

private:
    static bool fcWriteValue(TNQByteWriter &AWriter, const QVariant &AValue, int AnDepth);
    static bool fcReadValue(TNQByteReader &AReader, QVariant &AValue, int AnDepth);
};
