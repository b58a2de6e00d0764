/*
 * Feeds bytes to a libvterm emulator and reads its cells back as UTF-8 text. The emulator calls
 * back with a line pushed off the top, and the callback appends it to the object's scrollback
 * string; text() puts that string before the rows still in the window. Both paths go through
 * row_text, so a line is trimmed the same way on the screen and in the scrollback.
 */
#include "tests/support/terminal_screen.h"

#include <vterm.h>

#include <cstdint>

namespace {

void append_utf8(std::string& text, std::uint32_t code_point) {
  if (code_point < 0x80) {
    text += static_cast<char>(code_point);
  } else if (code_point < 0x800) {
    // U+00E9 takes this branch: 0xe9 >> 6 is 3, giving 0xc3, and the low six bits are 0x29, giving
    // 0xa9.
    text += static_cast<char>(0xc0 | (code_point >> 6));
    text += static_cast<char>(0x80 | (code_point & 0x3f));
  } else if (code_point < 0x10000) {
    text += static_cast<char>(0xe0 | (code_point >> 12));
    text += static_cast<char>(0x80 | ((code_point >> 6) & 0x3f));
    text += static_cast<char>(0x80 | (code_point & 0x3f));
  } else {
    text += static_cast<char>(0xf0 | (code_point >> 18));
    text += static_cast<char>(0x80 | ((code_point >> 12) & 0x3f));
    text += static_cast<char>(0x80 | ((code_point >> 6) & 0x3f));
    text += static_cast<char>(0x80 | (code_point & 0x3f));
  }
}

// A row of cells as text, without the blanks at its end.
template <typename CellAt>
std::string row_text(int columns, CellAt cell_at) {
  std::string text;
  for (int column = 0; column < columns; ++column) {
    const VTermScreenCell cell = cell_at(column);
    // The second column of a wide character holds no character of its own.
    if (cell.chars[0] == static_cast<std::uint32_t>(-1)) continue;
    // A cell never drawn on holds no character but still takes its column, so a blank stands in
    // for it and later text keeps its place.
    if (cell.chars[0] == 0) text += ' ';
    for (int at = 0; at < VTERM_MAX_CHARS_PER_CELL && cell.chars[at] != 0; ++at)
      append_utf8(text, cell.chars[at]);
  }
  // On a row of blanks find_last_not_of gives npos, and npos + 1 wraps to 0, so the result is
  // empty.
  return text.substr(0, text.find_last_not_of(' ') + 1);
}

}  // namespace

terminal_screen::terminal_screen(unsigned short columns, unsigned short rows)
    : terminal_(vterm_new(rows, columns)) {
  vterm_set_utf8(terminal_, 1);
  VTermScreen* const screen = vterm_obtain_screen(terminal_);
  // The emulator keeps the pointer to this table, not a copy, so the table must outlive every
  // screen.
  static const VTermScreenCallbacks callbacks = [] {
    VTermScreenCallbacks kept{};
    kept.sb_pushline = [](int columns, const VTermScreenCell* cells, void* scrollback) {
      *static_cast<std::string*>(scrollback) +=
          row_text(columns, [cells](int column) { return cells[column]; }) + "\n";
      return 1;
    };
    return kept;
  }();
  vterm_screen_set_callbacks(screen, &callbacks, &scrollback_);
  vterm_screen_reset(screen, 1);
}

terminal_screen::~terminal_screen() {
  vterm_free(terminal_);
}

void terminal_screen::draw(const std::string& bytes) {
  vterm_input_write(terminal_, bytes.data(), bytes.size());
}

void terminal_screen::resize(unsigned short columns, unsigned short rows) {
  // libvterm takes rows before columns, the reverse of this class. Fewer rows can push lines
  // through the scrollback callback during this call.
  vterm_set_size(terminal_, rows, columns);
}

std::string terminal_screen::text() const {
  int rows = 0;
  int columns = 0;
  vterm_get_size(terminal_, &rows, &columns);
  VTermScreen* const screen = vterm_obtain_screen(terminal_);
  std::string text = scrollback_;
  std::string blank_rows;  // kept back until a later row holds a character
  for (int row = 0; row < rows; ++row) {
    const std::string line = row_text(columns, [screen, row](int column) {
      VTermScreenCell cell{};
      vterm_screen_get_cell(screen, VTermPos{row, column}, &cell);
      return cell;
    });
    blank_rows += line + "\n";
    if (!line.empty()) {
      text += blank_rows;
      blank_rows.clear();
    }
  }
  return text;
}

terminal_screen::position terminal_screen::cursor() const {
  VTermPos at{};
  vterm_state_get_cursorpos(vterm_obtain_state(terminal_), &at);
  return {at.row, at.col};
}

std::string screen_text(const std::string& bytes, unsigned short columns, unsigned short rows) {
  terminal_screen screen(columns, rows);
  screen.draw(bytes);
  return screen.text();
}
