#ifndef DATAPAIRS_TESTS_PROGRAM_UNDER_TEST_H_
#define DATAPAIRS_TESTS_PROGRAM_UNDER_TEST_H_

// The program that the end-to-end tests run, and what it writes.
//
// By default the program is the one built beside these tests. The environment
// can name another and say how it writes, as for the Windows build under Wine:
//   DATAPAIRS_PROGRAM     the program to run
//   DATAPAIRS_RUNNER      a program to start it with (wine)
//   DATAPAIRS_LINE_END    "crlf" where text mode ends lines with a carriage return
//   DATAPAIRS_PAUSE_TEXT  what the pause writes

#include <cstdlib>
#include <string>
#include <vector>

inline std::string environment_or(const char* name, const char* fallback) {
  const char* value = std::getenv(name);
  return value != nullptr ? value : fallback;
}

inline std::vector<std::string> program_command() {
  const std::string program = environment_or("DATAPAIRS_PROGRAM", DATAPAIRS_PROGRAM);
  const std::string runner = environment_or("DATAPAIRS_RUNNER", "");
  if (runner.empty()) return {program};
  return {runner, program};
}

// True when the program runs under another (Wine), which stands between it and
// the system's descriptors, signals and limits.
inline bool program_runs_under_a_runner() {
  return !environment_or("DATAPAIRS_RUNNER", "").empty();
}

// `text` as the program writes it: with the platform's line ends.
inline std::string as_written(const std::string& text) {
  if (environment_or("DATAPAIRS_LINE_END", "lf") != "crlf") return text;
  std::string written;
  for (const char c : text) {
    if (c == '\n') written += '\r';
    written += c;
  }
  return written;
}

inline const std::string prompt = "\nPlease input data pair: (ex. 17 8 or 60 5)";
inline const std::string exists = "Data exists!!\n";
inline const std::string does_not_exist = "Data does not exist!!\n";
inline const std::string success = "Success\n";
inline const std::string pause_text =
    environment_or("DATAPAIRS_PAUSE_TEXT", "Press any key to continue . . . \n");

// Both listings of the file 3 5 7 5, with the separator between them.
inline const std::string listings_3575 =
    "0(0):5\n1(1):7\n2(2):5\n===============\n0(1):7\n1(0):5\n2(2):5\n";

#endif  // DATAPAIRS_TESTS_PROGRAM_UNDER_TEST_H_
