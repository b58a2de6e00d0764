#ifndef DATAPAIRS_TESTS_SUPPORT_PROGRAM_UNDER_TEST_H_
#define DATAPAIRS_TESTS_SUPPORT_PROGRAM_UNDER_TEST_H_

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

#include "tests/support/program_texts.h"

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

// True when the program, built with these tests, carries AddressSanitizer:
// then no library can be preloaded into it (the sanitizer must be the first
// loaded), its stack frames are larger, and it needs more address space.
#if defined(__SANITIZE_ADDRESS__)
constexpr bool program_has_a_sanitizer = true;
#elif defined(__has_feature)
constexpr bool program_has_a_sanitizer = __has_feature(address_sanitizer);
#else
constexpr bool program_has_a_sanitizer = false;
#endif

// True when the program, built with these tests, writes a coverage profile
// as it ends (make coverage): the profile's own calls would meet the faults
// that a sweep injects, and they need memory of their own.
#if defined(DATAPAIRS_PROFILED)
constexpr bool program_writes_a_profile = true;
#else
constexpr bool program_writes_a_profile = false;
#endif

// True when the program opens descriptors of its runtime's own (a sanitizer's,
// or the coverage profile's), so that a limit on them is not a limit on the
// program's.
#if defined(DATAPAIRS_PROFILED) || defined(__SANITIZE_ADDRESS__)
constexpr bool program_opens_descriptors_of_its_runtime = true;
#else
constexpr bool program_opens_descriptors_of_its_runtime = program_has_a_sanitizer;
#endif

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

// What the pause writes in all: its prompt and the line end after the key.
inline const std::string pause_text =
    environment_or("DATAPAIRS_PAUSE_TEXT", (pause_prompt + "\n").c_str());

#endif  // DATAPAIRS_TESTS_SUPPORT_PROGRAM_UNDER_TEST_H_
