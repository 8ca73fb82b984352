#pragma once
#include <sys/types.h>

// fork() of a process that has no other thread: a child forked while another thread holds a lock
// (the allocator's, say) would wait on it for ever. Qt's pool threads (image work, painting) are
// ended first; when another thread is still alive, the test fails, naming it, and -1 is returned
// (errno EAGAIN). Every fork of the tests goes through here.
pid_t GabelnOhneFäden();

// The threads of this process besides the calling one.
int AndereFäden();
