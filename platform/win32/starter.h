// Ending with the process that started this one: a program that serves only its
// starter must not outlive it, whatever stands between them (a launcher script that
// starts it as its child, say).
#pragma once

#include <sys/types.h>

#include <optional>

// Ends this process when its starter ends, however that ends (killed included), and
// at once when the starter has ended already. The starter is the process named in
// VANTOR_STARTER_PID, which must be among this process's ancestors (else its pid names
// another process by now), and is watched from then on. Without that variable, or when
// its value names no process at all (said in one line), the parent stands for it.
void EndWithStarter();

// The parent of `process` as the system tells it; nothing when `process` has gone.
std::optional<pid_t> ParentProcessOf(pid_t process);
