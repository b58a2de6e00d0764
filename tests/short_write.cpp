// Makes, when preloaded (LD_PRELOAD), the writes to standard output take, in
// turn, none of their bytes (reporting none, as a file system may: FUSE),
// half of them (at least one, as a terminal or a signal may leave a write),
// and all of them. Neither is a failure: the writer must go on from where the
// write stopped.

#include <sys/syscall.h>
#include <unistd.h>

#include <cstddef>

// NOLINTNEXTLINE(readability-inconsistent-declaration-parameter-name): glibc's names are reserved
extern "C" ssize_t write(int descriptor, const void* data, std::size_t size) {
  if (descriptor == STDOUT_FILENO && size > 0) {
    static unsigned turn = 0;
    switch (turn++ % 3) {
      case 0:
        return 0;
      case 1:
        size = (size + 1) / 2;
        break;
      default:
        break;
    }
  }
  return syscall(SYS_write, descriptor, data, size);
}
