#ifndef DATAPAIRS_TESTS_SUPPORT_PROGRAM_TEXTS_H_
#define DATAPAIRS_TESTS_SUPPORT_PROGRAM_TEXTS_H_

// What the program writes, as the tests expect it, written out here once and
// independently of the program's own code.

#include <cstring>
#include <string>

inline const std::string prompt = "\nPlease input data pair: (ex. 17 8 or 60 5)";
// The prompt's line, without the line end before it.
inline const std::string prompt_text = prompt.substr(1);
inline const std::string exists = "Data exists!!\n";
inline const std::string does_not_exist = "Data does not exist!!\n";
inline const std::string success = "Success\n";
inline const std::string separator = "===============\n";
// What the pause writes before it waits for a key.
inline const std::string pause_prompt = "Press any key to continue . . . ";
// How the pause's text begins on every platform, the command processor's own
// on Windows included.
inline const std::string pause_begins = "Press any key to continue";

// The one line on standard error of a failure that ends the run: `what`
// failed, for the system's reason `error` (an errno value).
inline std::string failure_line(const std::string& what, int error) {
  return "datapairs: " + what + ": " + std::strerror(error) + "\n";
}

// What is said of a token that is no number, or a number out of range,
// `quoted` as the message shows it ("\"x\"").
inline std::string not_an_integer(const std::string& quoted) {
  return quoted + " is not an integer";
}
inline std::string out_of_range(const std::string& quoted) {
  return quoted + " is out of range";
}

// What standard output says of a data file that cannot be opened, `shown` as
// the messages show its name.
inline std::string open_failed(const std::string& shown) {
  return "Error in opening the file " + shown + "!\n";
}

// What standard error says of the data file, `shown` as the messages show its
// name, when `what` stopped the load ("read 1 of 2 values: end of file").
inline std::string load_line(const std::string& shown, const std::string& what) {
  return "datapairs: " + shown + ": " + what + "\n";
}
inline const std::string no_count = "read 0 values: no count: ";
inline const std::string end_of_file = "end of file";
inline const std::string count_negative = "the count is negative";
inline std::string out_of_memory_after(const std::string& values) {
  return "out of memory after " + values;
}
inline std::string byte_order_mark(const std::string& encoding) {
  return "the file begins with a " + encoding + " byte order mark; save it as plain text";
}

// What standard error says of the data file "4 1 x 3 4".
inline std::string x_stops_the_load(const std::string& shown) {
  return load_line(shown, "read 1 of 4 values: " + not_an_integer("\"x\""));
}

// What standard error says of a token of the answers that is no number, and
// whose line is skipped: `reason` names the token ("\"q\" is not an integer").
inline std::string skipped_line(const std::string& reason) {
  return "datapairs: standard input: " + reason + "; the line is skipped\n";
}

// What standard error says of a command line not understood, for `reason`.
inline std::string usage_line(const std::string& reason) {
  return "datapairs: " + reason + " (datapairs --help shows the usage)\n";
}
inline std::string not_understood(const std::string& quoted) {
  return quoted + ": argument not understood";
}
inline std::string one_file_at_most(const std::string& quoted) {
  return quoted + ": one data file at most";
}
inline const std::string help_with_version = "--help and --version cannot be used together";

// Both listings of the file 3 5 7 5, with the separator between them.
inline const std::string listings_3575 =
    "0(0):5\n1(1):7\n2(2):5\n===============\n0(1):7\n1(0):5\n2(2):5\n";

#endif  // DATAPAIRS_TESTS_SUPPORT_PROGRAM_TEXTS_H_
