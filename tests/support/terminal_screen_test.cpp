// The adapter that reads libvterm's screen for the terminal tests: if it read
// wrongly, a whole-screen comparison would pass on a wrong screen.

#include "tests/support/terminal_screen.h"

#include <gtest/gtest.h>

#include <string>

namespace {

struct drawing_case {
  const char* name;
  std::string bytes;
  std::string text;  // the whole screen, on 10 columns and 3 rows
};

void PrintTo(const drawing_case& c, std::ostream* os) {
  *os << c.name;
}

class Drawing : public testing::TestWithParam<drawing_case> {};

TEST_P(Drawing, ReadsWhatTheTerminalShows) {
  EXPECT_EQ(screen_text(GetParam().bytes, 10, 3), GetParam().text);
}

INSTANTIATE_TEST_SUITE_P(
    Screens, Drawing,
    testing::Values(
        // Blanks end no line, and a blank row counts only before one that
        // holds a character.
        drawing_case{"blanks_at_the_ends", "ab  \r\n\r\ncd   ", "ab\n\ncd\n"},
        drawing_case{"nothing", "", ""},
        // What libedit draws when the cursor moves left and a key is inserted.
        drawing_case{"a_line_drawn_over_itself", "> 7\b\r\x1b[3G17\b", "> 17\n"},
        // Lines that scroll off the top stay, as in a scrollback.
        drawing_case{"scrollback", "1\r\n2\r\n3\r\n4\x1b[1;1Hx", "1\nx\n3\n4\n"},
        // A character of several bytes is one; a wide one takes two columns.
        drawing_case{"utf8", "\xc3\xa9\xe2\x88\x92x\x1b[2Gy", "\xc3\xa9yx\n"},
        drawing_case{"wide", "\xe3\x83\x87\xe3\x83\xbc\xe3\x82\xbf\xe3\x83\xbcxy",
                     "\xe3\x83\x87\xe3\x83\xbc\xe3\x82\xbf\xe3\x83\xbcxy\n"},
        drawing_case{"wide_wraps_whole", "123456789\xe3\x83\x87", "123456789\n\xe3\x83\x87\n"},
        // A combining mark stays with its character.
        drawing_case{"combining", "e\xcc\x81x", "e\xcc\x81x\n"},
        drawing_case{"a_byte_of_no_character", "\x80x", "\xef\xbf\xbdx\n"}),
    [](const testing::TestParamInfo<drawing_case>& info) { return info.param.name; });

TEST(TerminalScreen, ASequenceSplitBetweenDrawsIsTakenWhole) {
  terminal_screen screen(10, 3);
  for (const char* part : {"abc\x1b", "[", "2", "D", "x\x1b]0;ti", "tle\a", "\xc3", "\xa9"})
    screen.draw(part);
  EXPECT_EQ(screen.text(), "ax\xc3\xa9\n");
}

// A narrower window cuts the lines drawn, and what follows takes its width;
// a lower one sends its top rows to the scrollback.
TEST(TerminalScreen, AResizeTakesTheNewSize) {
  terminal_screen screen(10, 3);
  screen.draw("0123456789");
  screen.resize(4, 3);
  screen.draw("\r\nabcdef");
  EXPECT_EQ(screen.text(), "0123\nabcd\nef\n");
  screen.resize(4, 2);
  screen.draw("\r\nz");
  EXPECT_EQ(screen.text(), "0123\nabcd\nef\nz\n");
}

}  // namespace
