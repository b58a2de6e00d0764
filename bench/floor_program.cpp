// The whole run at its plainest, for the whole-run benchmark to measure
// datapairs against: the same output for a dialogue that ends at once, from
// std::from_chars, std::sort and one write() per listing line.

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <string>
#include <vector>

namespace {

struct record {
  std::int32_t index;
  std::int32_t value;
};

void write_all(const char* text, std::size_t size) {
  while (size > 0) {
    const ssize_t n = write(STDOUT_FILENO, text, size);
    if (n <= 0) return;
    text += n;
    size -= static_cast<std::size_t>(n);
  }
}

void write_text(const std::string& text) {
  write_all(text.data(), text.size());
}

void list(const std::vector<record>& records) {
  // Room for the longest line, and for the three characters written past a
  // number, so that no write can leave the array.
  char line[64];
  char* const line_end = line + 48;
  for (std::size_t p = 0; p < records.size(); ++p) {
    char* end = std::to_chars(line, line_end, p).ptr;
    *end++ = '(';
    end = std::to_chars(end, line_end, records[p].index).ptr;
    *end++ = ')';
    *end++ = ':';
    end = std::to_chars(end, line_end, records[p].value).ptr;
    *end++ = '\n';
    write_all(line, static_cast<std::size_t>(end - line));
  }
}

}  // namespace

int main() {
  const int file = open("raw1.dat", O_RDONLY);
  if (file < 0) return 1;
  std::string text;
  char block[65536];
  for (ssize_t n; (n = read(file, block, sizeof block)) > 0;)
    text.append(block, static_cast<std::size_t>(n));
  close(file);
  write_text("Success\n");

  const char* next = text.data();
  const char* const end = next + text.size();
  auto read_number = [&](std::int32_t& value) {
    while (next != end && (*next == ' ' || (*next >= '\t' && *next <= '\r')))
      ++next;
    const auto result = std::from_chars(next, end, value);
    next = result.ptr;
    return result.ec == std::errc();
  };
  std::vector<record> records;
  std::int32_t count = 0;
  std::int32_t value = 0;
  read_number(count);
  for (std::int32_t k = 0; k < count && read_number(value); ++k)
    records.push_back({k, value});

  list(records);
  write_text("===============\n");
  std::sort(records.begin(), records.end(),
            [](const record& a, const record& b) { return a.value > b.value; });
  list(records);
  write_text("\nPlease input data pair: (ex. 17 8 or 60 5)Press any key to continue . . . \n");
  return 0;
}
