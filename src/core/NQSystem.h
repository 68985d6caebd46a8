#pragma once

#include <QString>

namespace NQSystem {

// "major.minor.release.build" from the executable's version block; empty without one.
QString fcGetFileVersion(const QString &AFileName);

// Start with the desktop: an XDG autostart entry "<AValueName>.desktop" whose Exec is the
// executable's full path followed by " Tray". AAllUser is accepted for the callers' sake;
// only the current user's entries are handled.
void pcSetAutoRun(const QString &AValueName, bool AisEnable, bool AAllUser);
bool fcIsAutoRun(const QString &AValueName, bool AAllUser);

} // namespace NQSystem

using NQSystem::fcGetFileVersion;
using NQSystem::fcIsAutoRun;
using NQSystem::pcSetAutoRun;
