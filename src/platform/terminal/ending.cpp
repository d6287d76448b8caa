/*
 * Blocks SIGINT and SIGTERM so that one thread can collect them with sigwait; hold_ending must
 * therefore run before other threads start.
 */
#include "platform/terminal/ending.h"

#include <pthread.h>
#include <signal.h>
#include <unistd.h>

namespace pc::terminal {

namespace {

sigset_t ending_signals() {
  sigset_t set;
  sigemptyset(&set);
  sigaddset(&set, SIGINT);
  sigaddset(&set, SIGTERM);
  return set;
}

}  // namespace

void hold_ending() {
  const sigset_t set = ending_signals();
  pthread_sigmask(SIG_BLOCK, &set, nullptr);
  ::signal(SIGPIPE, SIG_IGN);
}

void wait_for_ending() {
  const sigset_t set = ending_signals();
  int sig = 0;
  sigwait(&set, &sig);
}

// Being blocked, the signal stays pending until sigwait takes it.
void end_waiting() { ::kill(::getpid(), SIGTERM); }

}  // namespace pc::terminal
