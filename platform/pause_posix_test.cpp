#include <gtest/gtest.h>
#include <unistd.h>

#include <cerrno>
#include <string>
#include <vector>

#include "platform/pause.h"
#include "tests/support/io_doubles.h"
#include "tests/support/program_texts.h"

namespace {

// The pause where standard input is not a terminal: the test's own standard
// input is an empty pipe while it runs, whatever the test was started with.
class PauseWithoutATerminal : public testing::Test {
 protected:
  void SetUp() override {
    saved_ = dup(STDIN_FILENO);
    int ends[2];
    ASSERT_EQ(pipe(ends), 0);
    close(ends[1]);
    ASSERT_EQ(dup2(ends[0], STDIN_FILENO), STDIN_FILENO);
    close(ends[0]);
  }
  void TearDown() override {
    dup2(saved_, STDIN_FILENO);
    close(saved_);
  }

  int saved_ = -1;
};

// The next byte of the input is the key: it is taken, and nothing after it.
TEST_F(PauseWithoutATerminal, TakesOneByteForTheKey) {
  string_sink sink;
  byte_writer out(sink);
  string_source source(std::string("\0y", 2));
  byte_reader in(source);
  out.write("answers");
  const pause_outcome outcome = pause_console(in, out);
  EXPECT_EQ(outcome.output_error, 0);
  EXPECT_EQ(outcome.input_error, 0);
  EXPECT_EQ(sink.pieces(), (std::vector<std::string>{"answers" + pause_prompt, "\n"}));
  EXPECT_EQ(in.peek(), 'y');
}

TEST_F(PauseWithoutATerminal, AnInputThatFailsIsAFailure) {
  string_sink sink;
  byte_writer out(sink);
  failing_source source("", 0, EIO);
  byte_reader in(source);
  EXPECT_EQ(pause_console(in, out).input_error, EIO);
}

// An output that cannot take the pause's text ends it there: no key is
// awaited.
TEST_F(PauseWithoutATerminal, AnOutputThatFailsEndsItBeforeTheKey) {
  failing_sink sink(3, ENOSPC);
  byte_writer out(sink);
  string_source source("x");
  byte_reader in(source);
  const pause_outcome outcome = pause_console(in, out);
  EXPECT_EQ(outcome.output_error, ENOSPC);
  EXPECT_EQ(outcome.input_error, 0);
  EXPECT_EQ(source.reads(), 0U);
}

}  // namespace
