#pragma once

#include <QString>
#include <QStringList>

// Text helpers of the player engine: file extensions, comma lists, numbers and URIs as the
// engine reads and logs them.
namespace NQMediaText {

// The extension with its dot, as the file name ends ("" when there is none).
QString ExtractFileExt(const QString &AsFileName);
// Comma-text splitting: commas and blanks separate items, double quotes group them.
QStringList SplitCommaText(const QString &AsText);
// A number as the log shows it: up to 15 significant digits, no group separators.
QString FloatToStr(double AdbValue);
// AsURL as a URI: a local path becomes a file URI, anything with a scheme stays as it is.
QString FileURI(const QString &AsURL);

} // namespace NQMediaText
