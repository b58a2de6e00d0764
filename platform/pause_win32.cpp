#include <cstdlib>

#include "platform/pause.h"

// The command processor's own "pause" writes its prompt and waits for a key on
// the console; what the program wrote must be out before it does. It reads the
// console itself, so `in` is not asked.
pause_outcome pause_console(byte_reader& /*in*/, byte_writer& out) {
  pause_outcome outcome;
  outcome.output_error = out.flush();
  if (outcome.output_error != 0) return outcome;
  static_cast<void>(std::system("pause"));
  return outcome;
}
