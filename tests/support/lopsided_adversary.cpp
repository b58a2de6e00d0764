#include "tests/support/lopsided_adversary.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <random>
#include <utility>

#include "table/order_steps.h"
#include "table/ordering_work.h"
#include "table/pair_table.h"

namespace {

// A value not given yet.
constexpr std::int64_t gas = -1;

// Plays partition_loop over a table whose records are named by their index.
// The records still undecided (gas) all stand in one range, the gas range, and
// will take the values [lo_, hi_]; every record given a value (a top) takes
// one above hi_, so it is greater than every gas record. Before the loop asks
// the gas range for its partition value, the adversary decides the range's
// first, middle and last records (a top, the partition value and one just
// below it, so that the median of three is the partition value) and the
// records that will stand above the partition value; it then partitions the
// range itself, jumping from one of those records to the next, and moving
// records exactly as partition_range would. Ranges with no gas are
// partitioned by partition_range itself.
class lopsided_adversary {
 public:
  lopsided_adversary(std::size_t count, double small_share)
      : table_(count),
        value_(count, gas),
        place_(count),
        above_(count, false),
        lo_(0),
        hi_(static_cast<std::int64_t>(count) - 1),
        work_left_(plain_work_budget(count)),
        stride_(static_cast<std::size_t>(std::max(1.0, std::round(1.0 / small_share)))),
        random_(20261215) {
    for (std::size_t k = 0; k < count; ++k) {
      table_[k] = data_pair{static_cast<std::int32_t>(k), 0};
      place_[k] = k;
    }
  }

  std::vector<std::int32_t> play() {
    data_pair* const first = table_.data();
    gas_first_ = first;
    gas_last_ = first + table_.size();
    prepare(gas_first_, gas_last_);
    auto precedes = [this](const data_pair& a, const data_pair& b) { return key(a) > key(b); };
    order_steps::partition_loop(first, first + table_.size(), precedes, *this);
    // What the loop left undecided is ordered by insertion alone: any order will do.
    for (data_pair* record = gas_first_; record < gas_last_; ++record) {
      if (value_[index(*record)] == gas) value_[index(*record)] = lo_++;
    }
    std::vector<std::int32_t> values(value_.size());
    for (std::size_t k = 0; k < values.size(); ++k)
      values[k] = static_cast<std::int32_t>(value_[k]);
    return values;
  }

  // The partition step, as partition_loop calls it.
  data_pair* operator()(data_pair* first, data_pair* last, const data_pair& p) {
    // The budget as order_by_value keeps it: plain steps while it lasts.
    const auto count = static_cast<std::uint64_t>(last - first);
    if (!guided_ && count <= work_left_) {
      work_left_ -= count;
    } else {
      guided_ = true;
    }
    if (first != gas_first_ || last != gas_last_) {
      auto precedes = [this](const data_pair& a, const data_pair& b) { return key(a) > key(b); };
      return order_steps::partition_range(first, last, p, precedes);
    }
    data_pair* const middle =
        forced_ ? partition_forced(first, last, p) : partition_planned(first, last, p);
    prepare(gas_first_, gas_last_);
    return middle;
  }

 private:
  static std::size_t index(const data_pair& record) {
    return static_cast<std::size_t>(record.index);
  }
  // Gas compares as lo_: below every top.
  std::int64_t key(const data_pair& record) const {
    const std::int64_t value = value_[index(record)];
    return value == gas ? lo_ : value;
  }
  bool is_gas(const data_pair* record) const { return value_[index(*record)] == gas; }
  std::size_t place_of(const data_pair* record) const {
    return static_cast<std::size_t>(record - table_.data());
  }
  void give(const data_pair* record, std::int64_t value) { value_[index(*record)] = value; }

  // Decides, for the gas range [first, last), its median of three and the
  // records that will stand above the partition value. The median of three is
  // a top, the partition value, and one record just below it (so that it is
  // the median); that one is a top to the gas left after the partition, and
  // leaves with the small side of the next, so nothing piles up in the range.
  void prepare(data_pair* first, data_pair* last) {
    planned_above_.clear();
    planned_.clear();
    forced_ = false;
    if (last - first <= insertion_threshold) return;
    const std::array<data_pair*, 3> ends = {first, first + (last - first) / 2, last - 1};
    std::vector<data_pair*> gas_ends;
    for (data_pair* const end : ends) {
      if (is_gas(end)) gas_ends.push_back(end);
    }
    // With two tops among the three, the median is a top, not gas: the step is
    // forced, and partition_range makes it.
    if (gas_ends.size() < 2) {
      forced_ = true;
      return;
    }
    // The partition value stands last where it can, so that the first swap
    // takes it to the front, and it ends on the small side.
    data_pair* const p = gas_ends.back();
    data_pair* const below = gas_ends[gas_ends.size() - 2];
    data_pair* const top = gas_ends.size() == 3 ? gas_ends[0] : nullptr;

    // Above the partition value: the top, the sparse records once the guided
    // steps have taken over (the budget as the step will find it), and the
    // tops already in the range.
    const bool will_be_guided = guided_ || static_cast<std::uint64_t>(last - first) > work_left_;
    std::vector<data_pair*> sparse;
    if (will_be_guided) {
      const auto size = static_cast<std::size_t>(last - first);
      for (std::size_t start = 1; start + 1 < size; start += stride_) {
        const std::size_t span = std::min(stride_, size - 1 - start);
        data_pair* const pick =
            first + start + std::uniform_int_distribution<std::size_t>(0, span - 1)(random_);
        if (is_gas(pick) && pick != p && pick != top && pick != below) sparse.push_back(pick);
      }
    }
    if (top != nullptr) give(top, hi_--);
    std::shuffle(sparse.begin(), sparse.end(), random_);
    for (const data_pair* record : sparse)
      give(record, hi_--);
    give(p, hi_--);
    give(below, hi_--);

    planned_above_ = std::move(sparse);
    if (top != nullptr) planned_above_.push_back(top);
    for (const std::size_t t : tops_in_range_)
      planned_above_.push_back(table_.data() + place_[t]);
    planned_ = {index(*p), index(*below)};
  }

  // partition_range over the gas range as prepared: every record above the
  // partition value is known, so the scans jump from one to the next.
  data_pair* partition_planned(data_pair* first, data_pair* last, const data_pair& p) {
    std::vector<std::size_t> stops;  // the right scan's stops, in order of place
    stops.reserve(planned_above_.size() + 1);
    for (const data_pair* record : planned_above_) {
      above_[place_of(record)] = true;
      stops.push_back(place_of(record));
    }
    stops.push_back(place_[index(p)]);
    std::sort(stops.begin(), stops.end());
    std::vector<std::size_t> marked = stops;

    std::size_t i = place_of(first);
    const std::size_t end = place_of(last);
    for (;;) {
      while (i < end && above_[i])
        ++i;
      // A stop that a swap has moved stands before i, where it would end the
      // partition all the same.
      if (stops.empty() || stops.back() <= i) break;
      const std::size_t j = stops.back();
      stops.pop_back();
      std::swap(table_[i], table_[j]);
      place_[index(table_[i])] = i;
      place_[index(table_[j])] = j;
      above_[i] = above_[j];
      above_[j] = false;
      marked.push_back(i);
      ++i;
    }
    for (const std::size_t m : marked)
      above_[m] = false;
    // Every gas record stood below the partition value, and every earlier top
    // above it; of the tops, only the partition value and the one just below
    // it can stand on the gas side.
    data_pair* const middle = table_.data() + i;
    gas_first_ = middle;
    tops_in_range_.clear();
    for (const std::size_t t : planned_) {
      if (place_[t] >= i) tops_in_range_.push_back(t);
    }
    return middle;
  }

  // The partition value is not gas: every gas record lies on one side of it,
  // and partition_range itself decides the rest. Rare, and a scan.
  data_pair* partition_forced(data_pair* first, data_pair* last, const data_pair& p) {
    auto precedes = [this](const data_pair& a, const data_pair& b) { return key(a) > key(b); };
    data_pair* const middle = order_steps::partition_range(first, last, p, precedes);
    for (data_pair* record = first; record < last; ++record)
      place_[index(*record)] = place_of(record);
    // The partition value is a top, so the gas all stands after it.
    gas_first_ = middle;
    tops_in_range_.clear();
    for (data_pair* record = gas_first_; record < gas_last_; ++record) {
      if (value_[index(*record)] > hi_) tops_in_range_.push_back(index(*record));
    }
    return middle;
  }

  pair_table table_;
  std::vector<std::int64_t> value_;  // by index
  std::vector<std::size_t> place_;   // by index: where the record stands
  std::vector<bool> above_;          // by place, during a planned partition
  std::int64_t lo_;
  std::int64_t hi_;
  std::uint64_t work_left_;
  bool guided_ = false;
  std::size_t stride_;
  std::mt19937 random_;
  data_pair* gas_first_ = nullptr;
  data_pair* gas_last_ = nullptr;
  bool forced_ = false;
  std::vector<data_pair*> planned_above_;
  std::vector<std::size_t> planned_;        // indices of the partition value and the one below it
  std::vector<std::size_t> tops_in_range_;  // indices of tops within the gas range
};

}  // namespace

std::vector<std::int32_t> peel_then_sparse_values(std::size_t count, double small_share) {
  lopsided_adversary adversary(count, small_share);
  return adversary.play();
}
