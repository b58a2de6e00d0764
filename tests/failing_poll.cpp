// Makes, when preloaded (LD_PRELOAD), every wait for a descriptor (poll) fail
// with ENOMEM, as the kernel's may when memory is short.

#include <poll.h>

#include <cerrno>

extern "C" int poll(pollfd* /*descriptors*/, nfds_t /*count*/, int /*timeout*/) {
  errno = ENOMEM;
  return -1;
}
