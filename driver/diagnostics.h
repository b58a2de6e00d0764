#ifndef DATAPAIRS_DRIVER_DIAGNOSTICS_H_
#define DATAPAIRS_DRIVER_DIAGNOSTICS_H_

#include <string>

#include "io/byte_io.h"
#include "table/data_file.h"
#include "table/integer_syntax.h"

// Lines for standard error. Each is "datapairs: WHAT: REASON" and a line end.
// Text from outside (a file name, a switch, a token of the input) is shown so
// that it can never drive the terminal and always reads back to its bytes, as
// a C or Python string literal would: printable characters, UTF-8 letters
// among them, as they are; every other byte (a control of C0 or C1, DEL, a
// byte of no well-formed UTF-8 sequence) escaped.

// `text` in double quotes, printable characters as they are but for '"' and
// '\\' (\" and \\); \a \b \t \n \v \f \r for those controls, and \xNN, exactly
// two hex digits, for every other byte. A hex digit right after a \xNN is
// escaped too, so that no escape runs on into it: NUL then '5' is "\x00\x35".
std::string quote(const std::string& text);

// A file name as messages show it: as it is when it is all printable and does
// not begin with '"' (so a name shown bare never looks quoted); otherwise
// quote().
std::string shown_name(const std::string& name);

// Says why a read failed: "\"x\" is not an integer", "\"2147483648\" is out of
// range", or "end of file" at the end of the input.
std::string describe_failed_read(const integer_read& read);

// "datapairs: WHAT: REASON" and a line end: every line the program writes on
// standard error has this form.
std::string message_line(const std::string& what, const std::string& reason);

// Writes `lines` on `err` in one write, so that programs sharing standard error
// do not tear them; returns the error that stopped it, or 0.
io_error say(byte_writer& err, const std::string& lines);

// Why a load did not give what the file announced, e.g. "read 1 of 4 values:
// \"x\" is not an integer", "out of memory after 3 values", or the system's words
// for a read that failed. Empty for a complete load.
std::string describe_load(const load_report& report);

#endif  // DATAPAIRS_DRIVER_DIAGNOSTICS_H_
