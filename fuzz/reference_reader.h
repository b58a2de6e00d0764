#ifndef DATAPAIRS_FUZZ_REFERENCE_READER_H_
#define DATAPAIRS_FUZZ_REFERENCE_READER_H_

#include <charconv>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <optional>
#include <string>

// A second reader of the integer syntax, built another way (std::from_chars on
// the text in memory), for the fuzz targets to check the real one against.
class reference_reader {
 public:
  explicit reference_reader(const std::string& text) : text_(text) {}

  // The next integer, or nothing when the text ends or holds no integer there.
  // White space before it is passed over either way.
  std::optional<std::int32_t> next() {
    const char* const end = text_.data() + text_.size();
    while (next_ < text_.size() && text_[next_] != '\0' &&
           std::strchr(" \t\n\r\v\f", text_[next_]) != nullptr) {
      ++next_;
    }
    // from_chars takes a '-' but not a '+', so a '+' is stepped over here; either
    // sign must be followed by a digit.
    std::size_t start = next_;
    std::size_t first_digit = start;
    if (start < text_.size() && text_[start] == '+') {
      first_digit = ++start;
    } else if (start < text_.size() && text_[start] == '-') {
      first_digit = start + 1;
    }
    if (first_digit >= text_.size() || text_[first_digit] < '0' || text_[first_digit] > '9') {
      return std::nullopt;
    }
    std::int32_t value = 0;
    const auto [after, error] = std::from_chars(text_.data() + start, end, value);
    if (error != std::errc()) return std::nullopt;
    next_ = static_cast<std::size_t>(after - text_.data());
    return value;
  }

  // Whether nothing but white space was left for the last next().
  bool at_end() const { return next_ >= text_.size(); }

  // Passes over the rest of the line, its line end included: a line feed or
  // a carriage return, whichever comes first.
  void skip_line() {
    const std::size_t line_end = text_.find_first_of("\n\r", next_);
    next_ = line_end == std::string::npos ? text_.size() : line_end + 1;
  }

 private:
  const std::string& text_;
  std::size_t next_ = 0;
};

#endif  // DATAPAIRS_FUZZ_REFERENCE_READER_H_
