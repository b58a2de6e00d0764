#ifndef DATAPAIRS_TESTS_SUPPORT_TERMINAL_SCREEN_H_
#define DATAPAIRS_TESTS_SUPPORT_TERMINAL_SCREEN_H_

#include <string>

struct VTerm;

// What a person reads on a terminal's screen, drawn by libvterm, a complete
// terminal emulator: a test compares the screen a program drew, not the bytes
// it drew with, so that a line the editor drew again over itself reads once
// and a character erased is gone.
class terminal_screen {
 public:
  terminal_screen(unsigned short columns, unsigned short rows);
  ~terminal_screen();
  terminal_screen(const terminal_screen&) = delete;
  terminal_screen& operator=(const terminal_screen&) = delete;

  // Draws `bytes`, which may end inside a sequence or a character: its rest
  // comes with the next call.
  void draw(const std::string& bytes);

  // Gives the window a new size: what is drawn is cut at a narrower width, and
  // rows that no longer fit go to the scrollback.
  void resize(unsigned short columns, unsigned short rows);

  // Every line, from the first that scrolled off the top to the last of the
  // window that holds a character, each without the blanks at its end and
  // ended by "\n", in UTF-8. A wide character takes its two columns; a byte of
  // no character reads as U+FFFD, as the emulator draws it.
  std::string text() const;

  // Where the cursor stands: its row in the window, and its column, from 0.
  struct position {
    int row = 0;
    int column = 0;
    bool operator==(const position& other) const {
      return row == other.row && column == other.column;
    }
  };
  position cursor() const;

 private:
  VTerm* terminal_;
  std::string scrollback_;  // the lines that scrolled off the top
};

// The screen that `bytes` draws on a window of `columns` by `rows`.
std::string screen_text(const std::string& bytes, unsigned short columns = 80,
                        unsigned short rows = 24);

#endif  // DATAPAIRS_TESTS_SUPPORT_TERMINAL_SCREEN_H_
