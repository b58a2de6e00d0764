#include "driver/listing.h"

#include <charconv>
#include <cstddef>
#include <streambuf>

bool list_pairs(const pair_table& table, std::ostream& out) {
  // Each number gets room for its longest form: 20 digits for a position, 11
  // characters for a signed 32-bit number; with "():" and '\n' that is 46.
  constexpr std::ptrdiff_t position_room = 20;
  constexpr std::ptrdiff_t number_room = 11;
  char line[48];
  std::streambuf& buffer = *out.rdbuf();
  for (std::size_t position = 0; position < table.size(); ++position) {
    const data_pair& record = table[position];
    char* end = std::to_chars(line, line + position_room, position).ptr;
    *end++ = '(';
    end = std::to_chars(end, end + number_room, record.index).ptr;
    *end++ = ')';
    *end++ = ':';
    end = std::to_chars(end, end + number_room, record.value).ptr;
    *end++ = '\n';
    // Straight to the stream's buffer: the stream's own write and flush would
    // each check its state and tie again for every line.
    buffer.sputn(line, end - line);
    if (buffer.pubsync() != 0) return false;
  }
  return true;
}
