#include "driver/dialogue.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

namespace {

const std::string prompt = "\nPlease input data pair: (ex. 17 8 or 60 5)";

// The table of 3 5 7 5 after the ordering, and its values in the order read.
const pair_table ordered = {{1, 7}, {0, 5}, {2, 5}};
const values_by_position read_order = {5, 7, 5};

struct dialogue_run {
  std::string out;
  std::string err;
  dialogue_end end;
};

dialogue_run converse(const pair_table& table, const values_by_position& values,
                      const std::string& input) {
  std::istringstream in(input);
  std::ostringstream out;
  std::ostringstream err;
  const dialogue_end end = run_queries(table, values, in, out, err);
  return {out.str(), err.str(), end};
}

TEST(RunQueries, AnswersFromPositionAndValueWhateverTheTableOrder) {
  const std::string input = "1 7 0 7 2 5 0 5 0 2147483647 3 0";
  const std::string answers = prompt + "Data exists!!\n" + prompt + "Data does not exist!!\n" +
                              prompt + "Data exists!!\n" + prompt + "Data exists!!\n" + prompt +
                              "Data does not exist!!\n" + prompt;
  EXPECT_EQ(converse(ordered, read_order, input).out, answers);
  EXPECT_EQ(converse({{0, 5}, {1, 7}, {2, 5}}, read_order, input).out, answers);
  // Without the values by position, the same answers come from a scan.
  EXPECT_EQ(converse(ordered, {}, input).out, answers);
}

TEST(RunQueries, EndsWithoutAnswerOnAnIndexOutsideTheTable) {
  for (const char* input : {"3 0 1 7", "-1 5 1 7", "2147483647 1", "-2147483648 1"}) {
    const dialogue_run run = converse(ordered, read_order, input);
    EXPECT_EQ(run.out, prompt) << input;
    EXPECT_EQ(run.err, "") << input;
    EXPECT_EQ(run.end, dialogue_end::index_outside) << input;
  }
  EXPECT_EQ(converse(pair_table{}, {}, "0 0").out, prompt);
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
    const dialogue_run run = converse(ordered, read_order, e.input);
    EXPECT_EQ(run.out, prompt) << e.input;
    EXPECT_EQ(run.err, e.err) << e.input;
    EXPECT_EQ(run.end, e.end) << e.input;
  }
}

// Records what had been written at each flush of the output, once for each
// different state; fails every flush from the `fail_from`-th on.
class flush_recording_buffer : public std::stringbuf {
 public:
  explicit flush_recording_buffer(int fail_from = -1) : fail_from_(fail_from) {}
  std::vector<std::string> states;

 protected:
  int sync() override {
    if (fail_from_ >= 0 && flushes_++ >= fail_from_) return -1;
    if (states.empty() || states.back() != str()) states.push_back(str());
    return 0;
  }

 private:
  int fail_from_;
  int flushes_ = 0;
};

TEST(RunQueries, PromptsAreFlushedButAnswersWaitForTheNextPrompt) {
  flush_recording_buffer buffer;
  std::ostream out(&buffer);
  std::istringstream in("1 7 3 0");
  in.tie(&out);
  std::ostringstream err;
  run_queries(ordered, read_order, in, out, err);
  const std::vector<std::string> expected = {prompt, prompt + "Data exists!!\n" + prompt};
  EXPECT_EQ(buffer.states, expected);
}

TEST(RunQueries, OutputThatFailsEndsTheDialogueBeforeTheNextRead) {
  flush_recording_buffer buffer(1);
  std::ostream out(&buffer);
  std::istringstream in("1 7 0 7 3 0");
  std::ostringstream err;
  EXPECT_EQ(run_queries(ordered, read_order, in, out, err), dialogue_end::output_failed);
  EXPECT_EQ(in.tellg(), 3) << "only the first pair was read";
}

}  // namespace
