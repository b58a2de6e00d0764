#include "table/order_by_value.h"

#include "table/guided_partition.h"
#include "table/order_steps.h"
#include "table/ordering_work.h"

namespace {

// The plain steps' work budget for n records: they may scan
// plain_work_factor * n * ceil(log2 n) records in all, as introsort bounds its
// recursion depth. The factor is above what random values and organ pipes, the
// dearest ordinary shape we know, scan (doc/performance.md); every record
// scanned past that is what an input crafted to spend the budget costs before
// the guided steps take over.
constexpr std::uint64_t plain_work_factor = 6;

// The partition step of order_by_value: plain steps while the work budget
// lasts, then guided steps, over a guide to the whole table made the first
// time they are needed, for every range after. Without memory for the guide,
// plain steps go on without a limit.
class budgeted_step {
 public:
  budgeted_step(pair_table& table, std::uint64_t plain_work, unsigned block_shift)
      : table_(table), budget_(plain_work), work_left_(plain_work), block_shift_(block_shift) {}

  data_pair* operator()(data_pair* first, data_pair* last, const data_pair& p) {
    if (!guided_) {
      const auto count = static_cast<std::uint64_t>(last - first);
      if (count <= work_left_) {
        work_left_ -= count;
        return order_steps::partition_range(first, last, p, greater_value);
      }
      guided_ = guide_.build(table_.data(), table_.size(), block_shift_);
      if (!guided_) {
        // The budget becomes unlimited; what was spent stays counted.
        const std::uint64_t spent = budget_ - work_left_ + count;
        budget_ = UINT64_MAX;
        work_left_ = budget_ - spent;
        return order_steps::partition_range(first, last, p, greater_value);
      }
    }
    return guided_partition_range(guide_, first, last, p, blocks_scanned_);
  }

  ordering_work work() {
    ordering_work work;
    work.guided = guided_;
    work.plain_records = budget_ - work_left_;
    if (guided_) work.guided_work = guide_.work_for_tests();
    work.blocks_scanned = blocks_scanned_;
    return work;
  }

 private:
  pair_table& table_;
  std::uint64_t budget_;
  std::uint64_t work_left_;
  unsigned block_shift_;
  bool guided_ = false;
  value_guide guide_;
  std::uint64_t blocks_scanned_ = 0;  // by the guided steps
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

ordering_work order_by_value_within(pair_table& table, std::uint64_t plain_work,
                                    unsigned block_shift) {
  budgeted_step step(table, plain_work, block_shift);
  data_pair* const first = table.data();
  order_steps::order_records(first, first + table.size(), greater_value, step);
  return step.work();
}
