/*
 * Checks read_arguments against a table of command lines, each row giving the request expected
 * and, where the request calls for it, the file or the message. One loop runs the rows, and its
 * EXPECT checks let later rows run after a mismatch. A second test covers /?, whose expected
 * reading is chosen when the test is compiled.
 */
#include "driver/arguments.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/support/program_texts.h"

namespace {

struct arguments_case {
  std::vector<const char*> argv;  // after the program's name
  program_request request;
  // Compared only when the request is run, so the empty string in help, version and usage rows
  // checks nothing.
  std::string data_file;  // for run
  std::string message;    // for usage
};

TEST(ReadArguments, AFileSwitchesAndTheirMistakes) {
  // After "--" a switch is a plain file name: in --version, --, a, --help the last argument is a
  // second file, so that row expects a usage error quoting "--help", not the version.
  const arguments_case cases[] = {
      {{}, program_request::run, "raw1.dat", ""},
      {{"data/week1.dat"}, program_request::run, "data/week1.dat", ""},
      {{"--", "-x"}, program_request::run, "-x", ""},
      {{"-"}, program_request::run, "-", ""},
      {{""}, program_request::run, "", ""},
      {{"--", "--help"}, program_request::run, "--help", ""},
      {{"--help"}, program_request::help, "", ""},
      {{"--version"}, program_request::version, "", ""},
      {{"--version", "--version"}, program_request::version, "", ""},
      {{"week1.dat", "--help"}, program_request::help, "", ""},
      {{"--verbose"}, program_request::usage, "", usage_line(not_understood("\"--verbose\""))},
      {{"-x"}, program_request::usage, "", usage_line(not_understood("\"-x\""))},
      {{"--help", "--version"}, program_request::usage, "", usage_line(help_with_version)},
      {{"--version", "--", "a", "--help"},
       program_request::usage,
       "",
       usage_line(one_file_at_most("\"--help\""))},
      {{"a.dat", "b.dat"}, program_request::usage, "", usage_line(one_file_at_most("\"b.dat\""))},
      {{"\x1b[2J"}, program_request::run, "\x1b[2J", ""},
      {{"--\x1b[2J"}, program_request::usage, "", usage_line(not_understood("\"--\\x1b[2J\""))},
  };
  for (const arguments_case& c : cases) {
    const std::vector<std::string> arguments(c.argv.begin(), c.argv.end());
    const command_line line = read_arguments(arguments, character_set::utf8);
    // The first row has no arguments, and front() needs one. Rows with the same first argument,
    // such as the two beginning with "--", share a label on failure.
    const std::string shown = arguments.empty() ? "(none)" : arguments.front();
    EXPECT_EQ(line.request, c.request) << shown;
    if (c.request == program_request::run) {
      EXPECT_EQ(line.data_file, c.data_file) << shown;
    }
    if (c.request == program_request::usage) {
      EXPECT_EQ(line.message, c.message) << shown;
    }
  }
}

// Windows programs take "/?" for help; elsewhere it is a file name like any other.
TEST(ReadArguments, TheWindowsHelpSwitchOnWindowsOnly) {
  const std::vector<std::string> arguments = {"/?"};
#ifdef _WIN32
  EXPECT_EQ(read_arguments(arguments, character_set::utf8).request, program_request::help);
#else
  EXPECT_EQ(read_arguments(arguments, character_set::utf8).request, program_request::run);
  EXPECT_EQ(read_arguments(arguments, character_set::utf8).data_file, "/?");
#endif
}

}  // namespace
