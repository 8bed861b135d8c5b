// Threads that never receive signals, so that every signal reaches the
// program's own thread, whose waits attend to them.
#pragma once

#include <pthread.h>

#include <csignal>
#include <thread>
#include <utility>

namespace tavrimon {

// Starts `function` on a new thread with every signal blocked.
template <typename Function>
std::thread startQuietThread(Function&& function) {
  sigset_t all;
  sigset_t previous;
  sigfillset(&all);
  pthread_sigmask(SIG_SETMASK, &all, &previous);
  std::thread thread(std::forward<Function>(function));
  pthread_sigmask(SIG_SETMASK, &previous, nullptr);
  return thread;
}

}  // namespace tavrimon
