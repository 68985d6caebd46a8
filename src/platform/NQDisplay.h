#pragma once

namespace NQDisplay {

// Whether the X display named by the environment accepts a connection (before any Qt
// application exists).
bool fcX11Answers();

} // namespace NQDisplay
