#include "table/data_file.h"

#include <utility>
#include <vector>

namespace {

constexpr std::streamsize block_size = std::streamsize{64} * 1024;

// Characters of a stream, read a block at a time into a buffer of our own.
class block_source {
 public:
  explicit block_source(std::istream& in) : in_(in), block_(block_size) {}

  int peek() {
    if (next_ == end_ && !refill()) return -1;
    return static_cast<unsigned char>(*next_);
  }
  void advance() { ++next_; }

  bool failed() const { return in_.bad(); }

 private:
  bool refill() {
    if (!in_.good()) return false;
    in_.read(block_.data(), block_size);
    next_ = block_.data();
    end_ = next_ + in_.gcount();
    return next_ != end_;
  }

  std::istream& in_;
  std::vector<char> block_;
  const char* next_ = nullptr;
  const char* end_ = nullptr;
};

}  // namespace

load_report load_pairs(std::istream& in, pair_table& table) {
  block_source source(in);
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
    for (std::int32_t index = 0; index < count.value; ++index) {
      integer_read value = read_integer_from(source);
      if (value.status != read_status::ok) {
        report.status = load_status::values_missing;
        report.stop = std::move(value);
        break;
      }
      table.push_back(data_pair{index, value.value});
    }
  }

  report.values_read = table.size() - size_before;
  if (source.failed()) report.status = load_status::read_error;
  return report;
}
