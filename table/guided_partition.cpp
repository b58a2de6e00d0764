#include "table/guided_partition.h"

#include <algorithm>
#include <new>
#include <utility>

namespace {

constexpr std::size_t no_block = static_cast<std::size_t>(-1);

std::size_t block_of(const value_guide& guide, std::size_t place) {
  return place >> guide.block_shift;
}

std::size_t block_start(const value_guide& guide, std::size_t block) {
  return block << guide.block_shift;
}

// Sets block b's leaves from its records and brings the nodes above up to date.
void recompute_block(value_guide& guide, std::size_t b) {
  const data_pair* record = guide.base + block_start(guide, b);
  const data_pair* const end = guide.base + std::min(guide.size, block_start(guide, b + 1));
  std::int32_t least = record->value;
  std::int32_t greatest = record->value;
  for (++record; record < end; ++record) {
    least = std::min(least, record->value);
    greatest = std::max(greatest, record->value);
  }
  std::size_t node = guide.leaves + b;
  guide.least[node] = least;
  guide.greatest[node] = greatest;
  for (node /= 2; node >= 1; node /= 2) {
    least = std::min(guide.least[2 * node], guide.least[2 * node + 1]);
    greatest = std::max(guide.greatest[2 * node], guide.greatest[2 * node + 1]);
    if (guide.least[node] == least && guide.greatest[node] == greatest) break;
    guide.least[node] = least;
    guide.greatest[node] = greatest;
  }
}

// The first block in [lo, hi] holding a value not greater than `value`, or
// no_block. Climbs from the leaf of `lo` to the first subtree on its right that
// holds such a value, then goes down its leftmost path to one: O(log n), and
// less when the block is near.
std::size_t first_block_at_most(const value_guide& guide, std::int32_t value, std::size_t lo,
                                std::size_t hi) {
  const std::int32_t* const least = guide.least.get();
  std::size_t node = guide.leaves + lo;
  while (least[node] > value) {
    // Up while a right child, whose parent ends where it does; then over to
    // the subtree just after. Nothing is after the root.
    for (; node % 2 == 1; node /= 2) {
      if (node == 1) return no_block;
    }
    ++node;
  }
  while (node < guide.leaves)
    node = least[2 * node] <= value ? 2 * node : 2 * node + 1;
  const std::size_t block = node - guide.leaves;
  return block <= hi ? block : no_block;
}

// The last block in [lo, hi] holding a value not smaller than `value`, or
// no_block; the mirror image of first_block_at_most.
std::size_t last_block_at_least(const value_guide& guide, std::int32_t value, std::size_t lo,
                                std::size_t hi) {
  const std::int32_t* const greatest = guide.greatest.get();
  std::size_t node = guide.leaves + hi;
  while (greatest[node] < value) {
    while (node % 2 == 0)
      node /= 2;
    if (node == 1) return no_block;
    --node;
  }
  while (node < guide.leaves)
    node = greatest[2 * node + 1] >= value ? 2 * node + 1 : 2 * node;
  const std::size_t block = node - guide.leaves;
  return block >= lo ? block : no_block;
}

// One partition step in progress. Swaps happen only where the two scans stand,
// so only their two blocks can differ from the guide; a block is brought up to
// date when a scan leaves it, and both when the step ends. Every block strictly
// between the scans' blocks is therefore exact, and only those are asked of the
// tree.
struct guided_step {
  value_guide& guide;
  std::int32_t value;  // the partition value's
  std::size_t left_block;
  std::size_t right_block;
  bool left_changed = false;
  bool right_changed = false;

  void leave_left_block(std::size_t block) {
    if (left_changed) recompute_block(guide, left_block);
    left_block = block;
    left_changed = false;
  }

  void leave_right_block(std::size_t block) {
    if (right_changed) recompute_block(guide, right_block);
    right_block = block;
    right_changed = false;
  }

  // The first place from `left` on whose value is not greater than the
  // partition value. It lies within the right scan's block at the latest.
  std::size_t scan_up(std::size_t left) {
    const data_pair* const records = guide.base;
    for (;;) {
      const std::size_t block = block_of(guide, left);
      if (block != left_block) leave_left_block(block);
      const std::size_t block_end = std::min(guide.size, block_start(guide, block + 1));
      for (; left < block_end; ++left) {
        if (records[left].value <= value) return left;
      }
      if (block + 1 < right_block) {
        const std::size_t found = first_block_at_most(guide, value, block + 1, right_block - 1);
        left = block_start(guide, found == no_block ? right_block : found);
      }
    }
  }

  // The last place from `right` down whose value is not smaller than the
  // partition value. It lies no lower than just before the left scan's stop.
  std::size_t scan_down(std::size_t right) {
    const data_pair* const records = guide.base;
    for (;;) {
      const std::size_t block = block_of(guide, right);
      if (block != right_block) leave_right_block(block);
      const std::size_t start = block_start(guide, block);
      for (;; --right) {
        if (records[right].value >= value) return right;
        if (right == start) break;
      }
      if (block > left_block + 1) {
        const std::size_t found = last_block_at_least(guide, value, left_block + 1, block - 1);
        right = block_start(guide, found == no_block ? left_block + 1 : found + 1) - 1;
      } else {
        --right;
      }
    }
  }

  void finish() {
    if (left_changed) recompute_block(guide, left_block);
    if (right_changed) recompute_block(guide, right_block);
  }
};

}  // namespace

bool build_value_guide(value_guide& guide, data_pair* base, std::size_t size,
                       unsigned block_shift) {
  const std::size_t blocks = (size + (std::size_t{1} << block_shift) - 1) >> block_shift;
  std::size_t leaves = 1;
  while (leaves < blocks)
    leaves *= 2;
  std::unique_ptr<std::int32_t[]> least(new (std::nothrow) std::int32_t[2 * leaves]);
  std::unique_ptr<std::int32_t[]> greatest(new (std::nothrow) std::int32_t[2 * leaves]);
  if (!least || !greatest) return false;

  guide.base = base;
  guide.size = size;
  guide.block_shift = block_shift;
  guide.leaves = leaves;
  guide.least = std::move(least);
  guide.greatest = std::move(greatest);
  // Leaves past the last block are never asked for; these values keep them out
  // of every answer all the same.
  std::fill(guide.least.get(), guide.least.get() + 2 * leaves, INT32_MAX);
  std::fill(guide.greatest.get(), guide.greatest.get() + 2 * leaves, INT32_MIN);
  for (std::size_t b = 0; b < blocks; ++b)
    recompute_block(guide, b);
  return true;
}

// cppcheck-suppress constParameter ; the records of [first, last) are swapped
data_pair* guided_partition_range(value_guide& guide, data_pair* first, data_pair* last,
                                  data_pair p) {
  auto left = static_cast<std::size_t>(first - guide.base);
  auto right = static_cast<std::size_t>(last - guide.base);
  guided_step step{guide, p.value, block_of(guide, left), block_of(guide, right - 1)};
  for (;;) {
    left = step.scan_up(left);
    right = step.scan_down(right - 1);
    if (right <= left) break;
    std::swap(guide.base[left], guide.base[right]);
    step.left_changed = true;
    step.right_changed = true;
    ++left;
  }
  step.finish();
  return guide.base + left;
}
