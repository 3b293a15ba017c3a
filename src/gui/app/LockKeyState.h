#pragma once

// The state of the caps-lock, num-lock and scroll-lock keys, where the
// platform reports it: under X11 through the XKB keyboard indicators. Other
// platforms (offscreen, Wayland) report nothing, and the state is unknown.
// User-interface thread only.

#include <optional>

enum class LockKey { Caps, Num, Scroll };

// On or off; empty when the platform cannot tell.
std::optional<bool> lockKeyOn(LockKey key);
