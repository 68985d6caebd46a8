#pragma once

namespace NQProcess {

// Hands freed heap pages back to the system (the working-set trim of the desktop build).
void trimWorkingSet();

} // namespace NQProcess
