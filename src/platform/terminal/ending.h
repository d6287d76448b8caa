// How a process that serves is told to end: SIGINT or SIGTERM, taken by one
// thread that waits for them rather than by a handler.
#pragma once

namespace pc::terminal {

// Holds SIGINT and SIGTERM back from this thread and every thread it starts
// after, and ignores SIGPIPE: a client gone before its answer is written is
// no reason to end.
void hold_ending();
// Returns at the first SIGINT or SIGTERM, held back before.
void wait_for_ending();
// Makes wait_for_ending return, as an ending signal would.
void end_waiting();

}  // namespace pc::terminal
