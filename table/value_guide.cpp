#include "table/value_guide.h"

#include <algorithm>
#include <cassert>
#include <iterator>
#include <utility>

#include "table/allocation.h"

namespace {

// How two bounds fold into the bound of both: the lesser of two least values,
// the greater of two greatest values.
std::int32_t lesser(std::int32_t x, std::int32_t y) {
  return std::min(x, y);
}
std::int32_t greater(std::int32_t x, std::int32_t y) {
  return std::max(x, y);
}

// The least and greatest value of the records [record, end), which are not none.
std::pair<std::int32_t, std::int32_t> bounds_of(const data_pair* record, const data_pair* end) {
  assert(record < end);
  std::int32_t least = record->value;
  std::int32_t greatest = record->value;
  for (++record; record < end; ++record) {
    least = std::min(least, record->value);
    greatest = std::max(greatest, record->value);
  }
  return {least, greatest};
}

// The bound of the entries of a node, in four independent chains, so that the
// folds overlap: measured faster than one chain on the lopsided adversary
// (doc/performance.md).
template <std::size_t width, typename Fold>
std::int32_t fold_bounds(const std::int32_t (&bound)[width], Fold fold) {
  static_assert(width % 4 == 0, "four chains");
  std::int32_t chains[4] = {bound[0], bound[1], bound[2], bound[3]};
  for (std::size_t k = 4; k < width; k += 4) {
    for (std::size_t chain = 0; chain < 4; ++chain)
      chains[chain] = fold(chains[chain], bound[k + chain]);
  }
  return fold(fold(chains[0], chains[1]), fold(chains[2], chains[3]));
}

}  // namespace

bool value_guide::build(data_pair* base, std::size_t size, unsigned block_shift) {
  assert(size > 0);
  value_guide made;
  made.base_ = base;
  made.size_ = size;
  made.block_shift_ = block_shift;
  const std::size_t blocks = ((size - 1) >> block_shift) + 1;

  // Each level in whole nodes, up to the one that fits in a node.
  std::size_t entries = blocks;
  std::size_t nodes_in_all = 0;
  for (;;) {
    const std::size_t nodes = std::max<std::size_t>(1, (entries + node_width - 1) >> node_shift);
    made.level_first_[made.top_] = nodes_in_all;
    made.level_nodes_[made.top_] = nodes;
    nodes_in_all += nodes;
    if (nodes == 1) break;
    entries = nodes;
    ++made.top_;
  }
  assert(made.top_ < guide_max_levels);
  made.least_ = try_new_array<node>(nodes_in_all);
  made.greatest_ = try_new_array<node>(nodes_in_all);
  if (!made.least_ || !made.greatest_) return false;

  // Padding that a search never stops at before a real entry: a value at most
  // INT32_MAX is met at once by the block the search starts from.
  for (std::size_t k = 0; k < nodes_in_all; ++k) {
    std::fill(std::begin(made.least_[k].bound), std::end(made.least_[k].bound), INT32_MAX);
    std::fill(std::begin(made.greatest_[k].bound), std::end(made.greatest_[k].bound), INT32_MIN);
  }
  for (std::size_t b = 0; b < blocks; ++b) {
    const auto bounds = bounds_of(base + made.block_start(b), base + made.block_end(b));
    made.least_[b >> node_shift].bound[b & (node_width - 1)] = bounds.first;
    made.greatest_[b >> node_shift].bound[b & (node_width - 1)] = bounds.second;
  }
  made.fill_tree(made.least_.get(), lesser);
  made.fill_tree(made.greatest_.get(), greater);
  *this = std::move(made);
  return true;
}

// Every level above 0 from the level below it.
template <typename Fold>
void value_guide::fill_tree(node* tree, Fold fold) const {
  for (unsigned up = 1; up <= top_; ++up) {
    const node* const below = tree + level_first_[up - 1];
    node* const above = tree + level_first_[up];
    for (std::size_t k = 0; k < level_nodes_[up - 1]; ++k)
      above[k >> node_shift].bound[k & (node_width - 1)] = fold_bounds(below[k].bound, fold);
  }
}

// Sets level-0 entry `entry` of `tree` to `bound` and brings the levels above
// up to date; stops at the first level whose entry keeps its value. A node is
// folded again only when the entry that loosened held the node's bound; a
// tighter entry simply becomes it. The two trees are updated apart: where a
// swap changed only one bound of a block, the other tree, often not in cache,
// is not touched.
template <typename Fold>
void value_guide::update_path(node* tree, std::size_t entry, std::int32_t bound, Fold fold) {
  for (unsigned up = 0;; ++up) {
    node& holder = tree[level_first_[up] + (entry >> node_shift)];
    std::int32_t& slot = holder.bound[entry & (node_width - 1)];
    const std::int32_t old = slot;
    if (old == bound) return;
    slot = bound;
    if (up == top_) return;
    entry >>= node_shift;
    const std::int32_t node_bound =
        tree[level_first_[up + 1] + (entry >> node_shift)].bound[entry & (node_width - 1)];
    if (fold(bound, node_bound) != bound) {
      // The new bound does not set the node's. If the old one did not either,
      // the node's bound stands; if it did, the node is folded again.
      if (old != node_bound) return;
      bound = fold_bounds(holder.bound, fold);
    }
  }
}

void value_guide::refresh_block(std::size_t block) {
  ++work_.blocks_refreshed;
  const auto bounds = bounds_of(base_ + block_start(block), base_ + block_end(block));
  update_path(least_.get(), block, bounds.first, lesser);
  update_path(greatest_.get(), block, bounds.second, greater);
}

bool value_guide::matches_records_for_tests() const {
  value_guide fresh;
  if (!fresh.build(base_, size_, block_shift_)) return false;
  std::size_t nodes_in_all = 0;
  for (unsigned up = 0; up <= top_; ++up)
    nodes_in_all += level_nodes_[up];
  for (std::size_t k = 0; k < nodes_in_all; ++k) {
    if (!std::equal(std::begin(least_[k].bound), std::end(least_[k].bound),
                    std::begin(fresh.least_[k].bound)) ||
        !std::equal(std::begin(greatest_[k].bound), std::end(greatest_[k].bound),
                    std::begin(fresh.greatest_[k].bound))) {
      return false;
    }
  }
  return true;
}
