#include "platform/terminal_keys_posix.h"

#include <gtest/gtest.h>

#include <string>

namespace {

struct key_case {
  const wchar_t* typed;
  bool ended;
  std::size_t length;  // of the key it begins with
};

// Each case is a key followed by what comes after it, or a key cut short.
TEST(TerminalKeys, AKeyEndsWhereItsSyntaxEnds) {
  const key_case cases[] = {
      {L"1 7", false, 1},
      {L"\x7f\x1b", false, 1},
      // Escape and one character: the Alt keys, and Escape with a key that
      // makes none.
      {L"\x1b"
       L"b7",
       false, 2},
      {L"\x1b\x07x", false, 2},
      {L"\x1b\x1bx", false, 2},
      // Control sequences, however long their parameters.
      {L"\x1b[D7", false, 3},
      {L"\x1b[1;5D7", false, 6},
      {L"\x1b[24;3~7", false, 7},
      {L"\x1b[<0;12;34M7", false, 11},
      {L"\x1b[ @7", false, 4},    // an intermediate character
      {L"\x1b[1/D7", false, 5},   // the last intermediate character
      {L"\x1b[?25h7", false, 6},  // the last parameter character
      {L"\x1b[@7", false, 3},     // the first final character
      {L"\x1bOD7", false, 3},
      {L"\x1bOp7", false, 3},
      {L"\x1b[[A7", false, 4},
      // Escape before a sequence.
      {L"\x1b\x1b[D7", false, 4},
      {L"\x1b\x1bOc7", false, 4},
      // A character that cannot go on the sequence begins the next key.
      {L"\x1b[1\r", false, 3},
      {L"\x1b[1;2", true, 5},
      {L"\x1b[\x1b[D", false, 2},
      {L"\x1bO\r", false, 2},
      {L"\x1bO?7", false, 2},    // no final character
      {L"\x1b[1 5D", false, 4},  // a parameter after an intermediate
      {L"\x1b[[\r", false, 3},
      // Cut short by the end of the input.
      {L"\x1b", true, 1},
      {L"\x1b\x1b", true, 2},
      {L"\x1b\x1b[", true, 3},
      {L"\x1bO", true, 2},
      {L"\x1b[[", true, 3},
      // Not yet known.
      {L"\x1b", false, 0},
      {L"\x1b\x1b", false, 0},
      {L"\x1b[", false, 0},
      {L"\x1b[1;5", false, 0},
      {L"\x1b[ ", false, 0},
      {L"\x1bO", false, 0},
      {L"\x1b[[", false, 0},
      {L"\x1b\x1b[", false, 0},
  };
  for (const key_case& c : cases) {
    EXPECT_EQ(key_length(c.typed, c.ended), c.length)
        << testing::PrintToString(std::wstring(c.typed)) << (c.ended ? " ended" : "");
  }
}

// No key is longer than the longest: a sequence that goes on past it is cut
// there, with or without more to come, so that what waits for a key stays
// small however long the sequence.
TEST(TerminalKeys, NoKeyIsLongerThanTheLongest) {
  const std::wstring parameters = L"\x1b[" + std::wstring(longest_key, L'1');
  EXPECT_EQ(key_length(parameters, false), longest_key);
  EXPECT_EQ(key_length(parameters.substr(0, longest_key - 1), false), 0u);
  EXPECT_EQ(key_length(parameters.substr(0, longest_key - 1) + L"D", false), longest_key);
  EXPECT_EQ(key_length(parameters.substr(0, longest_key - 2) + L"D", false), longest_key - 1);
}

}  // namespace
