#pragma once

#include <QString>

namespace NQPaths {

// Where memos live: $PINARO_DATA_DIR when set; else the executable's directory when it can be
// written; else the per-user data directory (XDG data home). Created when missing.
QString dataDirectory();

// Full path of a file in the data directory.
QString dataFile(const QString &AFileName);

// Directory of XDG autostart entries for the current user.
QString autostartDirectory();

// Forgets the cached data directory (tests switch it between cases).
void resetDataDirectory();

} // namespace NQPaths
