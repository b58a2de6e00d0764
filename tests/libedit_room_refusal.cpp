// Refuses, when preloaded (LD_PRELOAD), every allocation of the program's
// room for libedit (2 MiB) after the first two, which its set-up takes: the
// room cannot be taken again after the first line, as when memory runs out
// during a run. Every other allocation is glibc's own.

#include <cstddef>

// glibc's own malloc, by the name it exports for this.
extern "C" void* __libc_malloc(std::size_t size);  // NOLINT(bugprone-reserved-identifier)

extern "C" void* malloc(std::size_t size) {
  static int rooms = 0;
  if (size == (std::size_t{2} << 20) && ++rooms > 2) return nullptr;
  return __libc_malloc(size);
}
