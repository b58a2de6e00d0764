// Refuses, when preloaded (LD_PRELOAD), every allocation of at least
// DATAPAIRS_REFUSED_FROM and at most DATAPAIRS_REFUSED_TO bytes, as a system
// short of memory refuses the larger of a program's requests; every other
// allocation is glibc's own.

#include <cstddef>
#include <cstdlib>

// glibc's own malloc, by the name it exports for this.
extern "C" void* __libc_malloc(std::size_t size);  // NOLINT(bugprone-reserved-identifier)

namespace {

std::size_t setting(const char* name) {
  const char* const value = std::getenv(name);
  return value != nullptr ? std::strtoull(value, nullptr, 10) : 0;
}

}  // namespace

extern "C" void* malloc(std::size_t size) {
  static const std::size_t from = setting("DATAPAIRS_REFUSED_FROM");
  static const std::size_t to = setting("DATAPAIRS_REFUSED_TO");
  if (size >= from && size <= to) return nullptr;
  return __libc_malloc(size);
}
