#ifndef DATAPAIRS_DRIVER_DIAGNOSTICS_H_
#define DATAPAIRS_DRIVER_DIAGNOSTICS_H_

#include <string>

#include "driver/quoting.h"
#include "io/byte_io.h"
#include "table/data_file.h"
#include "table/integer_syntax.h"

// Lines for standard error. Each is "datapairs: WHAT: REASON" and a line end.
// Text from outside in them is quoted (quoting.h).

// Says why a read failed: "\"x\" is not an integer", "\"2147483648\" is out of
// range", or "end of file" at the end of the input (a read that worked is not
// to be described).
std::string describe_failed_read(const integer_read& read, character_set characters);

// "datapairs: WHAT: REASON" and a line end: every line the program writes on
// standard error has this form.
std::string message_line(const std::string& what, const std::string& reason);

// Writes `lines` on `err` in one write, so that programs sharing standard error
// do not tear them; returns the error that stopped it, or 0.
io_error say(byte_writer& err, const std::string& lines);

// Why a load did not give what the file announced, e.g. "read 1 of 4 values:
// \"x\" is not an integer", "out of memory after 3 values", or the system's words
// for a read that failed. Empty for a complete load.
std::string describe_load(const load_report& report, character_set characters);

#endif  // DATAPAIRS_DRIVER_DIAGNOSTICS_H_
