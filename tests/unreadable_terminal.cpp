// Stands in for tcgetattr when preloaded (LD_PRELOAD): the terminal's modes
// cannot be read, as on a terminal that has gone away, while isatty, which
// the C library answers on its own, still says it is a terminal.

#include <termios.h>

#include <cerrno>

extern "C" int tcgetattr(int /*descriptor*/, termios* /*modes*/) {
  errno = EIO;
  return -1;
}
