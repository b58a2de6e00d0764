#include "table/order_by_value.h"

#include "table/guided_partition.h"
#include "table/order_steps.h"

namespace {

// Finishes the partitioning with guided steps, over a guide to the whole table
// made the first time it is needed.
class guided_finish {
 public:
  guided_finish(pair_table& table, unsigned block_shift)
      : table_(table), block_shift_(block_shift) {}

  bool operator()(data_pair* first, data_pair* last) {
    if (!guide_ready_ && !build_value_guide(guide_, table_.data(), table_.size(), block_shift_)) {
      return false;
    }
    guide_ready_ = true;
    guided_partition_loop(guide_, first, last);
    return true;
  }

 private:
  pair_table& table_;
  unsigned block_shift_;
  value_guide guide_;
  bool guide_ready_ = false;
};

}  // namespace

std::uint64_t plain_work_budget(std::size_t count) {
  std::uint64_t log2_count = 0;
  while ((std::uint64_t{1} << log2_count) < count)
    ++log2_count;
  return plain_work_factor * static_cast<std::uint64_t>(count) * log2_count;
}

void order_by_value(pair_table& table) {
  order_by_value_within(table, plain_work_budget(table.size()), guide_block_shift);
}

void order_by_value_within(pair_table& table, std::uint64_t plain_work, unsigned guide_shift) {
  guided_finish finish(table, guide_shift);
  data_pair* const first = table.data();
  order_steps::order_records(first, first + table.size(), greater_value, plain_work, finish);
}
