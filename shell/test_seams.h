// What the shell offers its tests only: the program itself calls none of these.
#pragma once

namespace test_seams {

// The whole program as Main runs it, with `after_start` called once the network has started,
// just before the message loop (the end-to-end tests raise errors inside a running program
// with it).
int MainWithAfterStart(void (*after_start)());

}  // namespace test_seams
