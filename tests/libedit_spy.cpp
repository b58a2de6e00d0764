// Stands in for libedit's entry points when preloaded (LD_PRELOAD): a program
// that calls one says so on standard error and ends with status 99. Every use
// of libedit starts at one of them.

#include <unistd.h>

#include <cstdio>

namespace {

[[noreturn]] void called(const char* what) {
  char line[64];
  const int size = std::snprintf(line, sizeof line, "libedit called: %s\n", what);
  // Nothing is left to do if the write fails: the status says it all the same.
  if (size > 0 && write(STDERR_FILENO, line, static_cast<std::size_t>(size)) < 0) _exit(99);
  _exit(99);
}

}  // namespace

extern "C" {
void* el_init(const char* /*program*/, void* /*in*/, void* /*out*/, void* /*err*/) {
  called("el_init");
}
void* el_init_fd(const char* /*program*/, void* /*in*/, void* /*out*/, void* /*err*/, int /*in_fd*/,
                 int /*out_fd*/, int /*err_fd*/) {
  called("el_init_fd");
}
void* history_init() {
  called("history_init");
}
}
