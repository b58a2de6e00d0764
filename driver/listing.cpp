#include "driver/listing.h"

#include <charconv>
#include <cstddef>
#include <streambuf>

void list_pairs(const pair_table& table, std::ostream& out) {
  // The longest line: a 20-digit position, two 11-character numbers, "():" and '\n'.
  char line[48];
  char* const line_end = line + sizeof line;
  std::streambuf& buffer = *out.rdbuf();
  for (std::size_t position = 0; position < table.size(); ++position) {
    const data_pair& record = table[position];
    char* end = std::to_chars(line, line_end, position).ptr;
    *end++ = '(';
    end = std::to_chars(end, line_end, record.index).ptr;
    *end++ = ')';
    *end++ = ':';
    end = std::to_chars(end, line_end, record.value).ptr;
    *end++ = '\n';
    // Straight to the stream's buffer: the stream's own write and flush would
    // each check its state and tie again for every line.
    buffer.sputn(line, end - line);
    buffer.pubsync();
  }
}
