// The tests of this folder run in real windows on an X server of their own,
// so that input goes through the toolkit's whole delivery: a disabled or
// modally blocked window drops it as it would for a user.
#pragma once

namespace kvrealdisplay {

// True once the private X server runs and the toolkit will use it.
bool Available();

} // namespace kvrealdisplay
