// TCP sockets on 127.0.0.1 for tests that stand up a server of their own.
#pragma once

namespace tavrimon::testing {

// A socket listening on a port the kernel chose; fd is -1 when that failed.
struct LoopbackListener {
  int fd = -1;
  int port = 0;
};
LoopbackListener listenOnLoopback(int backlog);
// The same on `port`, as a server that comes back on its port does.
LoopbackListener listenOnLoopbackPort(int port, int backlog);

// A port nobody listened on a moment ago (bound, then let go), for a server
// that takes its port as an argument; 0 when none could be had.
int freeLoopbackPort();

// A connection to `port`, or -1 when nothing accepts there.
int connectToLoopback(int port);

}  // namespace tavrimon::testing
