#include "table/data_file.h"

#include <algorithm>
#include <new>
#include <stdexcept>
#include <streambuf>
#include <utility>

namespace {

// The characters of a stream, taken from its buffer a block at a time: as many
// as it holds, or, when it holds none, as many as one refill of it gives. So a
// slow source gives its values as they arrive, and the scan runs over a plain
// array.
class block_source {
 public:
  explicit block_source(std::streambuf& buffer) : buffer_(buffer) {}

  int peek() {
    if (next_ == end_ && !refill()) return -1;
    return static_cast<unsigned char>(*next_);
  }
  void advance() { ++next_; }

 private:
  bool refill() {
    using traits = std::streambuf::traits_type;
    if (buffer_.in_avail() <= 0 && traits::eq_int_type(buffer_.sgetc(), traits::eof())) {
      return false;
    }
    const std::streamsize held = buffer_.in_avail();
    const std::streamsize got =
        buffer_.sgetn(block_, held > 0 && held < block_size ? held : block_size);
    next_ = block_;
    end_ = block_ + (got > 0 ? got : 0);
    return next_ != end_;
  }

  static constexpr std::streamsize block_size = std::streamsize{16} * 1024;
  std::streambuf& buffer_;
  char block_[block_size] = {};
  const char* next_ = block_;
  const char* end_ = block_;
};

// Room for the values that `input_bytes` can hold, if there is memory for it;
// without it the table still grows value by value.
void size_for(pair_table& table, std::int32_t count, std::uint64_t input_bytes) {
  if (input_bytes == 0) return;
  const std::uint64_t most_values =
      std::min<std::uint64_t>(static_cast<std::uint64_t>(count), input_bytes / 2 + 1);
  try {
    table.reserve(table.size() + static_cast<std::size_t>(most_values));
  } catch (const std::bad_alloc&) {
  } catch (const std::length_error&) {
  }
}

// Appends `record`; false when the table cannot grow.
bool append(pair_table& table, const data_pair& record) {
  try {
    table.push_back(record);
  } catch (const std::bad_alloc&) {
    return false;
  }
  return true;
}

}  // namespace

load_report load_pairs(std::istream& in, pair_table& table, std::uint64_t input_bytes) {
  block_source source(*in.rdbuf());
  load_report report;
  const std::size_t size_before = table.size();

  integer_read count = read_integer_from(source);
  if (count.status != read_status::ok) {
    report.status = load_status::count_unreadable;
    report.stop = std::move(count);
  } else if (count.value < 0) {
    report.status = load_status::count_negative;
    report.count = count.value;
  } else {
    report.count = count.value;
    size_for(table, count.value, input_bytes);
    for (std::int32_t index = 0; index < count.value; ++index) {
      integer_read value = read_integer_from(source);
      if (value.status != read_status::ok) {
        report.status = load_status::values_missing;
        report.stop = std::move(value);
        break;
      }
      if (!append(table, data_pair{index, value.value})) {
        report.status = load_status::out_of_memory;
        break;
      }
    }
  }

  report.values_read = table.size() - size_before;
  return report;
}
