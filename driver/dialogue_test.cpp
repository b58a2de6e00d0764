#include "driver/dialogue.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

namespace {

const std::string prompt = "\nPlease input data pair: (ex. 17 8 or 60 5)";

// The table of 3 5 7 5 after the ordering.
const pair_table ordered = {{1, 7}, {0, 5}, {2, 5}};

struct dialogue_run {
  std::string out;
  std::string err;
};

dialogue_run converse(const pair_table& table, const std::string& input) {
  std::istringstream in(input);
  std::ostringstream out;
  std::ostringstream err;
  run_queries(table, in, out, err);
  return {out.str(), err.str()};
}

TEST(RunQueries, AnswersFromPositionAndValueWhateverTheTableOrder) {
  const std::string input = "1 7 0 7 2 5 0 5 0 2147483647 3 0";
  const std::string answers = prompt + "Data exists!!\n" + prompt + "Data does not exist!!\n" +
                              prompt + "Data exists!!\n" + prompt + "Data exists!!\n" + prompt +
                              "Data does not exist!!\n" + prompt;
  EXPECT_EQ(converse(ordered, input).out, answers);
  EXPECT_EQ(converse({{0, 5}, {1, 7}, {2, 5}}, input).out, answers);
}

TEST(RunQueries, EndsWithoutAnswerOnAnIndexOutsideTheTable) {
  for (const char* input : {"3 0 1 7", "-1 5 1 7", "2147483647 1", "-2147483648 1"}) {
    const dialogue_run run = converse(ordered, input);
    EXPECT_EQ(run.out, prompt) << input;
    EXPECT_EQ(run.err, "") << input;
  }
  EXPECT_EQ(converse(pair_table{}, "0 0").out, prompt);
}

TEST(RunQueries, InputThatEndsOrCannotBeReadEndsTheDialogue) {
  struct ending {
    const char* input;
    const char* err;
  };
  const ending endings[] = {
      {"", ""},
      {"1", ""},
      {"q", "datapairs: standard input: \"q\" is not an integer\n"},
      {"1 seven", "datapairs: standard input: \"seven\" is not an integer\n"},
      {"1 99999999999", "datapairs: standard input: \"99999999999\" is out of range\n"},
  };
  for (const ending& e : endings) {
    const dialogue_run run = converse(ordered, e.input);
    EXPECT_EQ(run.out, prompt) << e.input;
    EXPECT_EQ(run.err, e.err) << e.input;
  }
}

// Records what had been written at each flush of the output, once for each
// different state.
class flush_recording_buffer : public std::stringbuf {
 public:
  std::vector<std::string> states;

 protected:
  int sync() override {
    if (states.empty() || states.back() != str()) states.push_back(str());
    return 0;
  }
};

TEST(RunQueries, ReadsFlushThePromptButAnswersWaitForTheNextPrompt) {
  flush_recording_buffer buffer;
  std::ostream out(&buffer);
  std::istringstream in("1 7 3 0");
  in.tie(&out);
  std::ostringstream err;
  run_queries(ordered, in, out, err);
  const std::vector<std::string> expected = {prompt, prompt + "Data exists!!\n" + prompt};
  EXPECT_EQ(buffer.states, expected);
}

}  // namespace
