// The screen model that the terminal tests read a screen through: if it drew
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

TEST_P(Drawing, ShowsWhatAnXtermShows) {
  EXPECT_EQ(screen_text(GetParam().bytes, 10, 3), GetParam().text);
}

INSTANTIATE_TEST_SUITE_P(
    Sequences, Drawing,
    testing::Values(
        drawing_case{"lines", "ab\r\ncd\r\n", "ab\ncd\n"},
        // A line feed alone keeps the column; a carriage return alone goes back
        // to the start of the line.
        drawing_case{"line_feed_keeps_the_column", "ab\ncd\rx", "ab\nx cd\n"},
        // What libedit draws when the cursor moves left and a key is inserted.
        drawing_case{"a_line_drawn_over_itself", "> 7\b\r\x1b[3G17\b", "> 17\n"},
        drawing_case{"backspace_stops_at_the_left", "\b\bab", "ab\n"},
        drawing_case{"erase_to_the_end", "abcdef\x1b[3D\x1b[K", "abc\n"},
        drawing_case{"erase_to_the_start", "abcdef\x1b[3D\x1b[1K", "    ef\n"},
        drawing_case{"erase_the_line", "abcdef\x1b[2Kx", "      x\n"},
        drawing_case{"erase_some", "abcdef\x1b[4D\x1b[2X", "ab  ef\n"},
        drawing_case{"delete_some", "abcdef\x1b[4D\x1b[2P", "abef\n"},
        drawing_case{"insert_blanks", "abcdef\x1b[4D\x1b[2@", "ab  cdef\n"},
        drawing_case{"up_and_down",
                     "a\r\nb\x1b[A"
                     "c\x1b[B"
                     "d",
                     "ac\nb d\n"},
        drawing_case{"to_a_place",
                     "\x1b[2;3Hx\x1b[1;1Hy\x1b[2d"
                     "z",
                     "y\n zx\n"},
        drawing_case{"erase_below", "a\r\nb\r\nc\x1b[2;1H\x1b[J", "a\n"},
        drawing_case{"erase_above", "a\r\nb\r\nc\x1b[2;1H\x1b[1J", "\n\nc\n"},
        drawing_case{"erase_the_window", "a\r\nb\x1b[2J", ""},
        // The cursor stays on the last column until the next character wraps.
        drawing_case{"wrap_waits_for_the_next_character", "0123456789\r\n", "0123456789\n"},
        drawing_case{"wrap", "0123456789ab", "0123456789\nab\n"},
        drawing_case{"backspace_at_the_last_column", "0123456789\bx", "01234567x9\n"},
        // The last tab stop is the last column.
        drawing_case{"tab", "a\tb\tc", "a       bc\n"},
        // Lines that scroll off the top stay, as in a scrollback.
        drawing_case{"scrollback", "1\r\n2\r\n3\r\n4\x1b[1;1Hx", "1\nx\n3\n4\n"},
        // A UTF-8 character takes one column, whatever its bytes.
        drawing_case{"utf8", "\xc3\xa9\xe2\x88\x92x\x1b[2Gy", "\xc3\xa9yx\n"},
        drawing_case{"a_lone_continuation_byte", "\x80x\x1b[1Gy", "yx\n"},
        // Attributes, modes, titles and character sets draw nothing.
        drawing_case{"what_draws_nothing",
                     "\x1b[1ma\x1b[0m\x1b[?25l\x1b[?1034h\x1b]0;title\a\x1b(B\x1b=b\x07", "ab\n"}),
    [](const testing::TestParamInfo<drawing_case>& info) { return info.param.name; });

TEST(TerminalScreen, ASequenceSplitBetweenDrawsIsTakenWhole) {
  terminal_screen screen(10, 3);
  for (const char* part : {"abc\x1b", "[", "2", "D", "x\x1b]0;ti", "tle\a", "\xc3", "\xa9"})
    screen.draw(part);
  EXPECT_EQ(screen.text(), "ax\xc3\xa9\n");
  EXPECT_TRUE(screen.unknown().empty());
}

TEST(TerminalScreen, NotesWhatItDoesNotKnow) {
  terminal_screen screen(10, 3);
  screen.draw(
      "a\x1b[5n\x1b[3J\x1b"
      "c\x0e"
      "b");
  EXPECT_EQ(screen.text(), "ab\n");
  EXPECT_EQ(screen.unknown(),
            (std::vector<std::string>{"CSI 5n", "CSI 3J", "ESC c", "control 14"}));
}

// A narrower window cuts the lines drawn, and what follows takes its width;
// a wider one again leaves them as cut.
TEST(TerminalScreen, AResizeTakesTheNewWidth) {
  terminal_screen screen(10, 3);
  screen.draw("0123456789");
  screen.resize(4, 3);
  screen.draw("\r\nabcdef");
  EXPECT_EQ(screen.text(), "0123\nabcd\nef\n");
  screen.resize(10, 3);
  EXPECT_EQ(screen.text(), "0123\nabcd\nef\n");
}

}  // namespace
