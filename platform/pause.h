#ifndef DATAPAIRS_PLATFORM_PAUSE_H_
#define DATAPAIRS_PLATFORM_PAUSE_H_

#include <istream>
#include <ostream>

// Holds the console until the user presses a key, as the command processor's
// "pause" does, so that a console window opened for the program stays readable.
// `in` and `out` are the process's standard input and output; what `out` holds
// is flushed first. Returns at once when standard input has already ended.
// Returns false when `out` could not be written.
bool pause_console(std::istream& in, std::ostream& out);

#endif  // DATAPAIRS_PLATFORM_PAUSE_H_
