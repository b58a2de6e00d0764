#include "driver/dialogue.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <string>
#include <vector>

#include "tests/support/io_doubles.h"
#include "tests/support/program_texts.h"

namespace {

// The table of 3 5 7 5 after the ordering, and its values in the order read.
const pair_table ordered = {{1, 7}, {0, 5}, {2, 5}};
const values_by_position read_order = {5, 7, 5};

struct dialogue_run {
  std::string out;
  std::string err;
  dialogue_outcome outcome;
};

// The dialogue over `source`, its output tied to its input as on the console.
dialogue_run converse(byte_source& source, const pair_table& table = ordered,
                      const values_by_position& values = read_order) {
  string_sink out_sink;
  string_sink err_sink;
  byte_writer out(out_sink);
  byte_writer err(err_sink);
  byte_reader in(source);
  in.tie(&out);
  const dialogue_outcome outcome = run_queries(table, values, in, out, err);
  return {out_sink.text(), err_sink.text(), outcome};
}

dialogue_run converse(const std::string& input, const pair_table& table = ordered,
                      const values_by_position& values = read_order) {
  string_source source(input);
  return converse(source, table, values);
}

TEST(RunQueries, AnswersFromIndexAndValueWhateverTheTableOrder) {
  const std::string input = "1 7 0 7 2 5 0 5 0 2147483647 3 0";
  const std::string answers = prompt + exists + prompt + does_not_exist + prompt + exists + prompt +
                              exists + prompt + does_not_exist + prompt;
  EXPECT_EQ(converse(input).out, answers);
  EXPECT_EQ(converse(input, {{0, 5}, {1, 7}, {2, 5}}).out, answers);
  // Without the values by index, the same answers come from a scan.
  EXPECT_EQ(converse(input, ordered, {}).out, answers);
}

TEST(RunQueries, EndsWithoutAnswerOnAnIndexOutsideTheTable) {
  for (const char* input : {"3 0 1 7", "-1 5 1 7", "2147483647 1", "-2147483648 1"}) {
    const dialogue_run run = converse(input);
    EXPECT_EQ(run.out, prompt) << input;
    EXPECT_EQ(run.err, "") << input;
    EXPECT_EQ(run.outcome.end, dialogue_end::index_outside) << input;
  }
  EXPECT_EQ(converse("0 0", pair_table{}, {}).out, prompt);
}

TEST(RunQueries, InputThatEndsOrCannotBeReadEndsTheDialogue) {
  struct ending {
    const char* input;
    const char* err;
    dialogue_end end;
  };
  const ending endings[] = {
      {"", "", dialogue_end::input_ended},
      {"1", "", dialogue_end::input_ended},
      {"q", "datapairs: standard input: \"q\" is not an integer\n", dialogue_end::input_unreadable},
      {"1 seven", "datapairs: standard input: \"seven\" is not an integer\n",
       dialogue_end::input_unreadable},
      {"1 99999999999", "datapairs: standard input: \"99999999999\" is out of range\n",
       dialogue_end::input_unreadable},
  };
  for (const ending& e : endings) {
    const dialogue_run run = converse(e.input);
    EXPECT_EQ(run.out, prompt) << e.input;
    EXPECT_EQ(run.err, e.err) << e.input;
    EXPECT_EQ(run.outcome.end, e.end) << e.input;
  }
}

TEST(RunQueries, PromptsAreWrittenAtOnceButAnswersWaitForTheNextPrompt) {
  string_sink out_sink;
  string_sink err_sink;
  byte_writer out(out_sink);
  byte_writer err(err_sink);
  string_source source("1 7 3 0");
  byte_reader in(source);
  run_queries(ordered, read_order, in, out, err);
  const std::vector<std::string> expected = {prompt, exists + prompt};
  EXPECT_EQ(out_sink.pieces(), expected);
}

TEST(RunQueries, OutputThatFailsEndsTheDialogueBeforeTheNextRead) {
  failing_sink out_sink(prompt.size() + 3, EPIPE);
  string_sink err_sink;
  byte_writer out(out_sink);
  byte_writer err(err_sink);
  string_source source("1 7 0 7 3 0", 1);
  byte_reader in(source);
  const dialogue_outcome outcome = run_queries(ordered, read_order, in, out, err);
  EXPECT_EQ(outcome.end, dialogue_end::output_failed);
  EXPECT_EQ(outcome.error, EPIPE);
  EXPECT_EQ(source.given(), 4U) << "only the first pair, and the byte that ends it, was read";
}

TEST(RunQueries, AMessageThatCannotBeWrittenEndsTheDialogue) {
  string_sink out_sink;
  failing_sink err_sink(0, ENOSPC);
  byte_writer out(out_sink);
  byte_writer err(err_sink);
  string_source source("q 1 7");
  byte_reader in(source);
  const dialogue_outcome outcome = run_queries(ordered, read_order, in, out, err);
  EXPECT_EQ(outcome.end, dialogue_end::message_failed);
  EXPECT_EQ(outcome.error, ENOSPC);
}

// A read error at every byte of the input: the pairs that arrived whole, the
// byte that ends each included, are answered; then the dialogue fails, unless
// the pair that ends it arrived whole.
TEST(RunQueries, AReadErrorAtEveryByteFailsTheDialogueWhereItComes) {
  const std::string input = "1 7\n0 7\n3 0\n";
  for (std::size_t fail_after = 0; fail_after <= input.size(); ++fail_after) {
    for (const std::size_t piece : {std::size_t{1}, input.size()}) {
      SCOPED_TRACE(testing::Message() << "fails after " << fail_after << ", pieces of " << piece);
      failing_source source(input, fail_after, EIO, piece);
      const dialogue_run run = converse(source);
      std::string expected = prompt;
      if (fail_after >= 4) expected += exists + prompt;
      if (fail_after >= 8) expected += does_not_exist + prompt;
      EXPECT_EQ(run.out, expected);
      EXPECT_EQ(run.err, "");
      if (fail_after >= 12) {
        EXPECT_EQ(run.outcome.end, dialogue_end::index_outside);
      } else {
        EXPECT_EQ(run.outcome.end, dialogue_end::input_failed);
        EXPECT_EQ(run.outcome.error, EIO);
        EXPECT_EQ(source.reads_after_failure(), 0U);
      }
    }
  }
}

}  // namespace
