#ifndef DATAPAIRS_PLATFORM_PAUSE_H_
#define DATAPAIRS_PLATFORM_PAUSE_H_

#include "io/byte_io.h"

// How the pause ended: 0 for each stream that did not fail.
struct pause_outcome {
  io_error output_error = 0;  // standard output could not take the pause's text
  io_error input_error = 0;   // standard input failed while the key was awaited
};

// Holds the console until the user presses a key, as the command processor's
// "pause" does, so that a console window opened for the program stays readable.
// What `out` (standard output) holds is flushed first. Where standard input is
// a terminal, the key is a new key press on it, taken without Enter or echo, as
// the command processor takes it; elsewhere the next byte of `in` stands for
// the key, and input that has already ended ends the wait at once.
pause_outcome pause_console(byte_reader& in, byte_writer& out);

#endif  // DATAPAIRS_PLATFORM_PAUSE_H_
