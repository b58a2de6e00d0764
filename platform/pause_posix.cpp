#include <unistd.h>

#include "platform/pause.h"
#include "platform/system_io.h"
#include "platform/terminal_hold_posix.h"

// There is no "pause" command here, so this does what it does: prompt, take one
// key, end the line. At a terminal one key press is enough, with no Enter and no
// echo; elsewhere one character of standard input stands for the key.

namespace {

const char pause_text[] = "Press any key to continue . . . ";

// Waits for one new key press on the terminal that is standard input, taken
// without Enter or echo. Returns 0, or the error that kept the key from being read.
io_error wait_for_key_press() {
  // After a stop, the prompt is shown again where the shell has written its lines.
  const bool prompt_on_terminal = is_terminal(standard_output);
  const io_error error =
      hold_terminal(STDIN_FILENO, prompt_on_terminal ? pause_text : nullptr, sizeof pause_text - 1);
  if (error != 0) return error;
  char key = 0;
  const read_outcome got = read_descriptor(standard_input, &key, 1);
  // Dropping what else was typed drops the rest of a key that sends several
  // bytes (an arrow key, say), which would otherwise spill into the shell.
  release_terminal(true);
  return got.error;
}

}  // namespace

pause_outcome pause_console(byte_reader& in, byte_writer& out) {
  pause_outcome outcome;
  out.write(pause_text, sizeof pause_text - 1);
  outcome.output_error = out.flush();
  if (outcome.output_error != 0) return outcome;
  if (is_terminal(standard_input)) {
    outcome.input_error = wait_for_key_press();
  } else {
    if (in.peek() >= 0) in.advance();
    outcome.input_error = in.error();
  }
  out.write("\n");
  outcome.output_error = out.flush();
  return outcome;
}
