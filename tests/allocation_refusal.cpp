// Refuses, when preloaded (LD_PRELOAD), every allocation of at least
// DATAPAIRS_REFUSED_FROM and at most DATAPAIRS_REFUSED_TO bytes, as a system
// short of memory refuses the larger of a program's requests; every other
// allocation is glibc's own. Where DATAPAIRS_REFUSALS names a file, each
// refusal adds a line to it: the size refused.

#include <fcntl.h>
#include <unistd.h>

#include <cstddef>
#include <cstdlib>

// glibc's own malloc, by the name it exports for this.
extern "C" void* __libc_malloc(std::size_t size);  // NOLINT(bugprone-reserved-identifier)

namespace {

std::size_t setting(const char* name) {
  const char* const value = std::getenv(name);
  return value != nullptr ? std::strtoull(value, nullptr, 10) : 0;
}

// Without formatting of the C library's, which may itself allocate.
void note_refusal(std::size_t size) {
  const char* const path = std::getenv("DATAPAIRS_REFUSALS");
  if (path == nullptr) return;
  char line[24];
  char* start = line + sizeof line;
  *--start = '\n';
  do {
    *--start = static_cast<char>('0' + size % 10);
    size /= 10;
  } while (size > 0);
  const int file = open(path, O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0600);
  if (file < 0) return;
  const ssize_t written = write(file, start, static_cast<std::size_t>(line + sizeof line - start));
  static_cast<void>(written);
  close(file);
}

}  // namespace

extern "C" void* malloc(std::size_t size) {
  static const std::size_t from = setting("DATAPAIRS_REFUSED_FROM");
  static const std::size_t to = setting("DATAPAIRS_REFUSED_TO");
  if (size >= from && size <= to) {
    note_refusal(size);
    return nullptr;
  }
  return __libc_malloc(size);
}
