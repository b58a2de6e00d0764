#ifndef DATAPAIRS_PLATFORM_TERMINAL_HOLD_POSIX_H_
#define DATAPAIRS_PLATFORM_TERMINAL_HOLD_POSIX_H_

#include <sys/types.h>

#include <cstddef>

// The terminal in modes of the program's own (the pause's key mode, the line
// editor's), given back as it was found however the process ends or stops
// meanwhile. While the terminal is held:
//  - every signal whose default action ends the process and that can be
//    caught (HUP, INT, QUIT, TERM, USR1, USR2, ALRM, PIPE, the real-time ones,
//    and the rest of the platform's) first puts the terminal back, then ends
//    the process by that same signal, so that its parent sees the true cause;
//  - a stop by Ctrl-Z puts the terminal back before the process stops;
//  - on continuing after any stop (SIGSTOP and a debugger too), the held modes
//    are taken again, if the process is in the foreground, and `redraw` is
//    written to standard output, where it was before the stop.
// A signal the program was started with ignored stays ignored. One terminal
// at a time is held: the handlers reach this state, the program's only state
// outside its functions, which nothing else touches.

// Holds the terminal on `descriptor`, remembering its modes as they are now,
// and takes it a key at a time: no line mode and no echo, so that each key
// reaches the program as it is pressed and shows only what the program draws.
// `redraw` (held by the caller, or null) is what to write again after a stop.
// Returns 0, or the error that kept the modes from being read.
int hold_terminal(int descriptor, const char* redraw, std::size_t redraw_size);

// The terminal's modes as they are now are the held ones: for a holder whose
// library set them after the terminal was taken.
void held_modes_are_current();

// Reads the held terminal as read(2) does, except that a stop, the continuing
// after one or a new window size, which every other read and write of the
// terminal goes on through, ends this read with EINTR: for a holder that must
// draw more than a fixed text again. It returns 0 only once the terminal has
// hung up: modes that another process changed to give nothing are taken again.
ssize_t read_held_terminal(char* buffer, std::size_t size);

// Whether the process has been continued after a stop since this was last
// asked.
bool continued_since_asked();

// Whether the terminal's window has changed size since this was last asked.
bool resized_since_asked();

// Puts the terminal back as it was found and the signals' actions as they
// were. With `drop_input`, what was typed and not read is dropped, such as the
// rest of a key that sends several bytes (an arrow key).
void release_terminal(bool drop_input);

#endif  // DATAPAIRS_PLATFORM_TERMINAL_HOLD_POSIX_H_
