#include "driver/listing.h"

#include <charconv>
#include <cstddef>

io_error list_pairs(const pair_table& table, byte_writer& out) {
  // Each number gets room for its longest form: 20 digits for a place, 11
  // characters for a signed 32-bit number; with "():" and '\n' that is 46.
  constexpr std::ptrdiff_t place_room = 20;
  constexpr std::ptrdiff_t number_room = 11;
  char line[48];
  for (std::size_t place = 0; place < table.size(); ++place) {
    const data_pair& record = table[place];
    char* end = std::to_chars(line, line + place_room, place).ptr;
    *end++ = '(';
    end = std::to_chars(end, end + number_room, record.index).ptr;
    *end++ = ')';
    *end++ = ':';
    end = std::to_chars(end, end + number_room, record.value).ptr;
    *end++ = '\n';
    out.write(line, static_cast<std::size_t>(end - line));
    if (const io_error error = out.flush()) return error;
  }
  return 0;
}
