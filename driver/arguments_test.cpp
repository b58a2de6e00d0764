#include "driver/arguments.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

struct arguments_case {
  std::vector<const char*> argv;  // after the program's name
  program_request request;
  std::string bad;
};

TEST(ReadArguments, OneSwitchAloneIsUnderstoodAndAnythingElseIsNamed) {
  const arguments_case cases[] = {
      {{}, program_request::run, ""},
      {{"--help"}, program_request::help, ""},
      {{"--version"}, program_request::version, ""},
      {{"--verbose"}, program_request::bad_argument, "--verbose"},
      {{"raw1.dat"}, program_request::bad_argument, "raw1.dat"},
      {{"-h"}, program_request::bad_argument, "-h"},
      {{""}, program_request::bad_argument, ""},
      {{"--help", "--version"}, program_request::bad_argument, "--version"},
      {{"--version", "x"}, program_request::bad_argument, "x"},
      {{"x", "--help"}, program_request::bad_argument, "x"},
  };
  for (const arguments_case& c : cases) {
    std::vector<const char*> argv = {"datapairs"};
    argv.insert(argv.end(), c.argv.begin(), c.argv.end());
    std::string bad = "unset";
    EXPECT_EQ(read_arguments(static_cast<int>(argv.size()), argv.data(), bad), c.request)
        << argv.size();
    if (c.request == program_request::bad_argument) {
      EXPECT_EQ(bad, c.bad);
    }
  }
}

// Windows programs take "/?" for help; elsewhere it is a file name like any other.
TEST(ReadArguments, TheWindowsHelpSwitchOnWindowsOnly) {
  const char* argv[] = {"datapairs", "/?"};
  std::string bad;
#ifdef _WIN32
  EXPECT_EQ(read_arguments(2, argv, bad), program_request::help);
#else
  EXPECT_EQ(read_arguments(2, argv, bad), program_request::bad_argument);
#endif
}

TEST(BadArgumentLine, QuotesTheArgumentSoThatNoneCanSteerTheTerminal) {
  EXPECT_EQ(bad_argument_line("\x1b[2J"),
            "datapairs: \"\\x1b[2J\": argument not understood (datapairs --help lists the ones "
            "that are)\n");
}

}  // namespace
