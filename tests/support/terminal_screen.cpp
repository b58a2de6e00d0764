#include "tests/support/terminal_screen.h"

#include <algorithm>
#include <cstdlib>

#include "io/utf8.h"

namespace {

// The parameters of a control sequence, each one left out or 0 taken as 1.
std::vector<std::size_t> counts(const std::string& parameters) {
  std::vector<std::size_t> found;
  std::size_t start = 0;
  while (true) {
    const std::size_t end = parameters.find(';', start);
    const std::string one = parameters.substr(start, end - start);
    const std::size_t n = one.empty() ? 0 : std::strtoul(one.c_str(), nullptr, 10);
    found.push_back(n == 0 ? 1 : n);
    if (end == std::string::npos) return found;
    start = end + 1;
  }
}

bool is_final_byte(char c) {
  return c >= 0x40 && c <= 0x7e;
}

}  // namespace

terminal_screen::terminal_screen(unsigned short columns, unsigned short rows)
    : columns_(std::max<unsigned short>(columns, 1)), rows_(std::max<unsigned short>(rows, 1)) {}

void terminal_screen::resize(unsigned short columns, unsigned short rows) {
  columns_ = std::max<unsigned short>(columns, 1);
  rows_ = std::max<unsigned short>(rows, 1);
  row_ = std::min<std::size_t>(row_, rows_ - 1U);
  column_ = std::min<std::size_t>(column_, columns_ - 1U);
  wrap_pending_ = false;
  for (line& cells : lines_) {
    if (cells.size() > columns_) cells.resize(columns_);
  }
}

terminal_screen::line& terminal_screen::line_at(std::size_t row) {
  if (lines_.size() <= top_ + row) lines_.resize(top_ + row + 1);
  return lines_[top_ + row];
}

void terminal_screen::line_feed() {
  if (row_ + 1 < rows_) {
    ++row_;
  } else {
    ++top_;
  }
  line_at(row_);
}

void terminal_screen::put(char c) {
  const auto byte = static_cast<unsigned char>(c);
  // A continuation byte joins the character just written, while it lacks one.
  const bool after_a_character = wrap_pending_ || column_ > 0;
  if (is_utf8_continuation(byte) && after_a_character) {
    line& here = line_at(row_);
    const std::size_t last = wrap_pending_ ? column_ : column_ - 1;
    if (last < here.size()) {
      std::string& cell = here[last];
      const auto lead = static_cast<unsigned char>(cell[0]);
      if (lead >= 0xc0 && cell.size() < utf8_sequence_length(lead)) {
        cell += c;
        return;
      }
    }
  }
  if (wrap_pending_) {
    column_ = 0;
    wrap_pending_ = false;
    line_feed();
  }
  line& here = line_at(row_);
  if (here.size() <= column_) here.resize(column_ + 1, " ");
  here[column_] = std::string(1, c);
  if (column_ + 1 < columns_) {
    ++column_;
  } else {
    wrap_pending_ = true;
  }
}

void terminal_screen::control_sequence(const std::string& parameters, char final_byte) {
  wrap_pending_ = false;
  if (!parameters.empty() && (parameters[0] == '?' || parameters[0] == '>')) {
    if (final_byte != 'h' && final_byte != 'l' && final_byte != 'm') {
      unknown_.push_back("CSI " + parameters + final_byte);
    }
    return;
  }
  const std::vector<std::size_t> n = counts(parameters);
  const std::size_t last_row = rows_ - 1U;
  const std::size_t last_column = columns_ - 1U;
  line& here = line_at(row_);
  // Blanks the columns [from, to) of `text`.
  const auto erase = [](line& text, std::size_t from, std::size_t to) {
    for (std::size_t column = from; column < std::min(to, text.size()); ++column)
      text[column] = " ";
  };
  const bool whole = parameters == "2";
  const bool to_the_start = parameters == "1";
  const bool to_the_end = parameters.empty() || parameters == "0";
  switch (final_byte) {
    case 'A':
      row_ -= std::min(row_, n[0]);
      break;
    case 'B':
      row_ = std::min(last_row, row_ + n[0]);
      break;
    case 'C':
      column_ = std::min(last_column, column_ + n[0]);
      break;
    case 'D':
      column_ -= std::min(column_, n[0]);
      break;
    case 'G':
      column_ = std::min(last_column, n[0] - 1);
      break;
    case 'd':
      row_ = std::min(last_row, n[0] - 1);
      break;
    case 'H':
    case 'f':
      row_ = std::min(last_row, n[0] - 1);
      column_ = std::min(last_column, (n.size() > 1 ? n[1] : 1) - 1);
      break;
    case 'K':
    case 'J':
      if (!whole && !to_the_start && !to_the_end) {
        unknown_.push_back("CSI " + parameters + final_byte);
        break;
      }
      erase(here, whole || to_the_start ? 0 : column_, to_the_start ? column_ + 1 : here.size());
      if (final_byte == 'J') {
        for (std::size_t row = whole || to_the_start ? 0 : row_ + 1;
             row < (to_the_start ? row_ : rows_); ++row) {
          if (top_ + row < lines_.size()) lines_[top_ + row].clear();
        }
      }
      break;
    case 'X':
      erase(here, column_, column_ + n[0]);
      break;
    case 'P':
      if (column_ < here.size()) {
        here.erase(
            here.begin() + static_cast<std::ptrdiff_t>(column_),
            here.begin() + static_cast<std::ptrdiff_t>(std::min(here.size(), column_ + n[0])));
      }
      break;
    case '@':
      if (column_ < here.size()) {
        here.insert(here.begin() + static_cast<std::ptrdiff_t>(column_), n[0], " ");
        if (here.size() > columns_) here.resize(columns_);
      }
      break;
    case 'm':
    case 'h':
    case 'l':
      break;
    default:
      unknown_.push_back("CSI " + parameters + final_byte);
  }
}

void terminal_screen::draw(const std::string& bytes) {
  const std::string stream = pending_ + bytes;
  pending_.clear();
  for (std::size_t at = 0; at < stream.size(); ++at) {
    const char c = stream[at];
    if (c == '\x1b') {
      // Where the sequence ends, or npos while it is not complete.
      std::size_t end = std::string::npos;
      const char kind = at + 1 < stream.size() ? stream[at + 1] : '\0';
      if (kind == '[') {
        end = at + 2;
        while (end < stream.size() && !is_final_byte(stream[end]))
          ++end;
        if (end >= stream.size()) end = std::string::npos;
      } else if (kind == ']') {
        // A title: up to a bell or ESC backslash.
        const std::size_t bell = stream.find('\a', at);
        const std::size_t escape = stream.find("\x1b\\", at + 2);
        end = std::min(bell, escape == std::string::npos ? escape : escape + 1);
      } else if (kind == '(' || kind == ')') {
        if (at + 2 < stream.size()) end = at + 2;  // a character set chosen
      } else if (kind != '\0') {
        end = at + 1;
      }
      if (end == std::string::npos) {
        pending_ = stream.substr(at);
        return;
      }
      if (kind == '[') {
        control_sequence(stream.substr(at + 2, end - at - 2), stream[end]);
      } else if (kind == '7') {
        saved_row_ = row_;
        saved_column_ = column_;
      } else if (kind == '8') {
        row_ = saved_row_;
        column_ = saved_column_;
        wrap_pending_ = false;
      } else if (kind != ']' && kind != '(' && kind != ')' && kind != '=' && kind != '>') {
        unknown_.push_back(std::string("ESC ") + kind);
      }
      at = end;
    } else if (c == '\r') {
      column_ = 0;
      wrap_pending_ = false;
    } else if (c == '\n') {
      wrap_pending_ = false;
      line_feed();
    } else if (c == '\b') {
      if (column_ > 0) --column_;
      wrap_pending_ = false;
    } else if (c == '\t') {
      column_ = std::min<std::size_t>(columns_ - 1U, (column_ / 8 + 1) * 8);
      wrap_pending_ = false;
    } else if (c == '\a' || c == '\0') {
      // A bell is heard, not seen; a NUL draws nothing.
    } else if (static_cast<unsigned char>(c) < 0x20 || c == '\x7f') {
      unknown_.push_back("control " + std::to_string(static_cast<unsigned char>(c)));
    } else {
      put(c);
    }
  }
}

std::string terminal_screen::text() const {
  std::vector<std::string> shown;
  for (const line& cells : lines_) {
    std::string row;
    for (const std::string& cell : cells)
      row += cell;
    shown.push_back(row.substr(0, row.find_last_not_of(' ') + 1));
  }
  while (!shown.empty() && shown.back().empty())
    shown.pop_back();
  std::string all;
  for (const std::string& row : shown)
    all += row + '\n';
  return all;
}

std::string screen_text(const std::string& bytes, unsigned short columns, unsigned short rows) {
  terminal_screen screen(columns, rows);
  screen.draw(bytes);
  return screen.text();
}
