// Bounded waits for tests: a peer or child that never answers fails the test after a
// while instead of hanging it.
#pragma once

#include <sys/types.h>

#include <chrono>
#include <functional>
#include <optional>

// How long test support waits for a peer or a child before counting it as broken.
inline constexpr std::chrono::milliseconds kPeerPatience{10000};

// Polls `done` every millisecond; false when it still does not hold after `patience`.
bool WaitUntil(const std::function<bool()>& done, std::chrono::milliseconds patience);

// Waits for the child to end and returns its wait status; a child still running after
// `patience` is killed and reaped, and nothing is returned.
std::optional<int> WaitForChild(pid_t child, std::chrono::milliseconds patience);
