// Makes, when preloaded (LD_PRELOAD), every other write to standard output
// take no bytes and report none, as a file system may (FUSE): a write of 0
// bytes is no failure, and the writer must go on.

#include <sys/syscall.h>
#include <unistd.h>

#include <cstddef>

// NOLINTNEXTLINE(readability-inconsistent-declaration-parameter-name): glibc's names are reserved
extern "C" ssize_t write(int descriptor, const void* data, std::size_t size) {
  if (descriptor == STDOUT_FILENO && size > 0) {
    static bool took_none = false;
    took_none = !took_none;
    if (took_none) return 0;
  }
  return syscall(SYS_write, descriptor, data, size);
}
