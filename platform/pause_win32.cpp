#include <cstdlib>

#include "platform/pause.h"

// The command processor's own "pause" writes its prompt and waits for a key on
// the console; what the program wrote must be out before it does.
bool pause_console(std::istream&, std::ostream& out) {
  if (!out.flush()) return false;
  static_cast<void>(std::system("pause"));
  return true;
}
