#pragma once
// The bound of a test's wait for something that should happen soon, also
// for tests without an event loop (a child process's answer on a pipe).

// Milliseconds a test waits at most for something that should happen soon.
// Every wait for something that must happen uses this bound; only a wait
// that shows something does NOT happen is short, and says so where it is.
inline constexpr int kRuimeWachttijdMs = 60000;
