#ifndef DATAPAIRS_DRIVER_DIAGNOSTICS_H_
#define DATAPAIRS_DRIVER_DIAGNOSTICS_H_

#include <ostream>
#include <string>

#include "table/data_file.h"
#include "table/integer_syntax.h"

// Lines for standard error. Each is "datapairs: WHAT: REASON" and a line end;
// the text of a token is quoted, with bytes outside printable ASCII written as
// \xNN so that no file can send control sequences to the terminal.

// `token` in double quotes, with bytes outside printable ASCII, '"' and '\\'
// written as \xNN.
std::string quoted_token(const std::string& token);

// Says why a read failed: "\"x\" is not an integer", "\"2147483648\" is out of
// range", or "end of file" at the end of the input.
std::string describe_failed_read(const integer_read& read);

// Writes one line about a load that did not read what the file announced, e.g.
// "datapairs: raw1.dat: read 1 of 4 values: \"x\" is not an integer", or ran out
// of memory. Writes nothing for a complete load.
void report_load_problem(std::ostream& err, const std::string& file_name,
                         const load_report& report);

// Writes "datapairs: WHAT: " and the system's words for `error`.
void report_system_error(std::ostream& err, const std::string& what, int error);

#endif  // DATAPAIRS_DRIVER_DIAGNOSTICS_H_
