#ifndef DATAPAIRS_TESTS_SUPPORT_TERMINAL_SCREEN_H_
#define DATAPAIRS_TESTS_SUPPORT_TERMINAL_SCREEN_H_

#include <cstddef>
#include <string>
#include <vector>

// A model of an xterm's screen, so that a test compares what a person sees
// after a program drew it, and not the bytes it drew with: a line the editor
// drew again over itself reads once, a character erased is gone.
//
// It takes the characters, the line ends and the control sequences that
// libedit and Wine's console draw with: carriage return, line feed, backspace,
// tab, bell; CSI cursor moves (A B C D G H f d), erasing (J K X), inserting and
// deleting (@ P), attributes and modes (m h l), ESC 7 and 8, and OSC titles.
// Lines that scroll off the top are kept, as a terminal's scrollback does. A
// character written in the last column leaves the cursor there until the next
// one wraps to the next line, as xterm does. Any other sequence is noted in
// unknown(), so that a test learns the model no longer fits what was drawn.
class terminal_screen {
 public:
  terminal_screen(unsigned short columns, unsigned short rows);

  // Draws `bytes`, which may end inside a sequence: its rest comes with the next call.
  void draw(const std::string& bytes);

  // Gives the window a new size; what is drawn stays where it is, cut at a
  // narrower width, as xterm cuts it (it does not flow lines again).
  void resize(unsigned short columns, unsigned short rows);

  // Every line, from the first that scrolled off the top to the last that
  // holds a character, each without the blanks at its end and ended by "\n".
  // A UTF-8 character takes one column; a byte of no character takes one too.
  std::string text() const;

  // The sequences met that the model does not know, in the order met.
  const std::vector<std::string>& unknown() const { return unknown_; }

 private:
  void put(char c);
  void line_feed();
  void control_sequence(const std::string& parameters, char final_byte);
  // One cell a column: a character's bytes, or a blank.
  using line = std::vector<std::string>;
  line& line_at(std::size_t row);

  unsigned short columns_;
  unsigned short rows_;
  std::vector<line> lines_;  // scrollback and window
  std::size_t top_ = 0;      // the line at the window's top row
  std::size_t row_ = 0;      // the cursor, in the window
  std::size_t column_ = 0;
  bool wrap_pending_ = false;
  std::size_t saved_row_ = 0;
  std::size_t saved_column_ = 0;
  std::string pending_;  // a sequence not yet complete
  std::vector<std::string> unknown_;
};

// The screen that `bytes` draws on a window of `columns` by `rows`.
std::string screen_text(const std::string& bytes, unsigned short columns = 80,
                        unsigned short rows = 24);

#endif  // DATAPAIRS_TESTS_SUPPORT_TERMINAL_SCREEN_H_
