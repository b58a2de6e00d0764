#include "driver/dialogue.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <string>
#include <vector>

#include "driver/console.h"
#include "tests/support/io_doubles.h"
#include "tests/support/program_texts.h"

namespace {

// The table of 3 5 7 5 after the ordering, and its values in the order read.
const pair_table ordered = {{1, 7}, {0, 5}, {2, 5}};
const values_by_index read_order = {5, 7, 5};

struct dialogue_run {
  std::string out;
  std::string err;
  dialogue_outcome outcome;
};

// The dialogue over `source`, written through `out_sink` and `err_sink`, with
// standard input tied to standard output as on the console. What it leaves
// unflushed at the end is not written.
dialogue_outcome talk(byte_source& source, byte_sink& out_sink, byte_sink& err_sink,
                      bool messages_start_lines = false, const pair_table& table = ordered,
                      const values_by_index& values = read_order) {
  console_manners manners;
  manners.messages_start_lines = messages_start_lines;
  console streams(source, out_sink, err_sink, manners);
  return run_queries(table, values, streams);
}

dialogue_run converse(byte_source& source, const pair_table& table = ordered,
                      const values_by_index& values = read_order) {
  string_sink out_sink;
  string_sink err_sink;
  const dialogue_outcome outcome = talk(source, out_sink, err_sink, false, table, values);
  return {out_sink.text(), err_sink.text(), outcome};
}

dialogue_run converse(const std::string& input, const pair_table& table = ordered,
                      const values_by_index& values = read_order) {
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

TEST(RunQueries, TheEndOfTheInputEndsTheDialogue) {
  for (const char* input : {"", "1", "2 5\n1"}) {
    const dialogue_run run = converse(input);
    EXPECT_EQ(run.err, "") << input;
    EXPECT_EQ(run.outcome.end, dialogue_end::input_ended) << input;
  }
  EXPECT_EQ(converse("2 5\n1").out, prompt + exists + prompt);
}

// What is not a pair of integers is named, the rest of its line skipped, a
// pair half read dropped, and the question asked again.
TEST(RunQueries, ALineThatIsNotAPairIsNamedAndSkipped) {
  struct typo {
    std::string input;
    std::string out;
    std::string err;
  };
  const typo typos[] = {
      {"q\n1 7\n3 0\n", prompt + prompt + exists + prompt, skipped_line(not_an_integer("\"q\""))},
      {"1 x 2 5\n1 7\n-1 0\n", prompt + prompt + exists + prompt,
       skipped_line(not_an_integer("\"x\""))},
      // A number ends at its first other character, which the next read meets.
      {"1 8a 7\n2 5 -1 0", prompt + does_not_exist + prompt + prompt + exists + prompt,
       skipped_line(not_an_integer("\"a\""))},
      {"17 8a\n1 7", prompt, ""},  // 17 is outside the table: that ends the dialogue
      {"1 99999999999 0 5\n0 5\n3 0\n", prompt + prompt + exists + prompt,
       skipped_line(out_of_range("\"99999999999\""))},
      {"q", prompt + prompt, skipped_line(not_an_integer("\"q\""))},
      {"a\nb\n", prompt + prompt + prompt,
       skipped_line(not_an_integer("\"a\"")) + skipped_line(not_an_integer("\"b\""))},
  };
  for (const typo& t : typos) {
    const dialogue_run run = converse(t.input);
    SCOPED_TRACE(t.input);
    EXPECT_EQ(run.out, t.out);
    EXPECT_EQ(run.err, t.err);
    EXPECT_NE(run.outcome.end, dialogue_end::input_failed);
  }
}

TEST(RunQueries, AMessageBeginsALineOfItsOwnWhereThePromptStillStands) {
  string_sink out_sink;
  string_sink err_sink;
  string_source source("q\n3 0\n");
  talk(source, out_sink, err_sink, true);
  EXPECT_EQ(err_sink.pieces(),
            std::vector<std::string>{"\n" + skipped_line(not_an_integer("\"q\""))});
  EXPECT_EQ(out_sink.text(), prompt + prompt);
}

TEST(RunQueries, PromptsAreWrittenAtOnceButAnswersWaitForTheNextPrompt) {
  string_sink out_sink;
  string_sink err_sink;
  string_source source("1 7 3 0");
  talk(source, out_sink, err_sink);
  const std::vector<std::string> expected = {prompt, exists + prompt};
  EXPECT_EQ(out_sink.pieces(), expected);
}

TEST(RunQueries, OutputThatFailsEndsTheDialogueBeforeTheNextRead) {
  failing_sink out_sink(prompt.size() + 3, EPIPE);
  string_sink err_sink;
  string_source source("1 7 0 7 3 0", 1);
  const dialogue_outcome outcome = talk(source, out_sink, err_sink);
  EXPECT_EQ(outcome.end, dialogue_end::output_failed);
  EXPECT_EQ(outcome.error, EPIPE);
  EXPECT_EQ(source.given(), 4U) << "only the first pair, and the byte that ends it, was read";
}

// A message about a typo is a warning: when standard error cannot take it,
// the dialogue goes on as it would have.
TEST(RunQueries, AMessageThatCannotBeWrittenIsLostAndTheDialogueGoesOn) {
  string_sink out_sink;
  failing_sink err_sink(0, ENOSPC);
  string_source source("q\n1 7\nx\n0 7\n3 0");
  const dialogue_outcome outcome = talk(source, out_sink, err_sink);
  EXPECT_EQ(outcome.end, dialogue_end::index_outside);
  EXPECT_EQ(out_sink.text(), prompt + prompt + exists + prompt + prompt + does_not_exist + prompt);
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

// A read error while the rest of a mistyped line is skipped fails the
// dialogue there, after the warning about the token.
TEST(RunQueries, AReadErrorWhileAMistypedLineIsSkippedFailsTheDialogue) {
  const std::string input = "q and the rest\n1 7\n";
  for (std::size_t fail_after = 2; fail_after < input.find('\n'); ++fail_after) {
    for (const std::size_t piece : {std::size_t{1}, input.size()}) {
      SCOPED_TRACE(testing::Message() << "fails after " << fail_after << ", pieces of " << piece);
      failing_source source(input, fail_after, EIO, piece);
      const dialogue_run run = converse(source);
      EXPECT_EQ(run.out, prompt);
      EXPECT_EQ(run.err, skipped_line(not_an_integer("\"q\"")));
      EXPECT_EQ(run.outcome.end, dialogue_end::input_failed);
      EXPECT_EQ(run.outcome.error, EIO);
    }
  }
}

}  // namespace
