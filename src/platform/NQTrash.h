#pragma once

#include <QString>

namespace NQTrash {

// Moves a file to the desktop trash. False, with the file left where it was, when that
// cannot be done.
bool moveToTrash(const QString &APath);

} // namespace NQTrash
