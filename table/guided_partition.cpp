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

// A hint that the cache line holding `address` will be read soon.
void prefetch(const void* address) {
#if defined(__GNUC__)
  __builtin_prefetch(address);
#else
  static_cast<void>(address);
#endif
}

constexpr std::size_t cache_line = 64;

// In the tree's layout, node k's descendants four levels down are the sixteen
// nodes from 16k on: one cache line of each array, like the node of a B-tree.
constexpr unsigned fanout_levels = 4;
constexpr std::size_t fanout = std::size_t{1} << fanout_levels;

// A descent that starts this many levels up or more goes down level by level
// and, at each, asks for the line four levels below (software prefetching): its
// lower levels are seldom in cache, and this keeps four levels' misses in
// flight at once instead of one after another. A shorter descent, mostly in
// cache, reads the lines themselves and drops four levels a line.
constexpr unsigned far_descent = 8;

void prefetch_below(const std::int32_t* nodes, std::size_t node, std::size_t node_count) {
  if (fanout * node < node_count) prefetch(nodes + fanout * node);
}

// Sets `leaf` to `bound` and brings the nodes above it up to date, where
// `combine` gives a node from its two children; stops where a node keeps its
// value. The two trees are walked apart: where a swap changed only one bound of
// a block, the other tree's path, often not in cache, is not touched.
template <typename Combine>
void update_path(std::int32_t* nodes, std::size_t leaf, std::int32_t bound, Combine combine) {
  if (nodes[leaf] == bound) return;
  nodes[leaf] = bound;
  for (std::size_t node = leaf / 2; node >= 1; node /= 2) {
    const std::int32_t combined = combine(nodes[2 * node], nodes[2 * node + 1]);
    if (nodes[node] == combined) return;
    nodes[node] = combined;
  }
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
  const std::size_t leaf = guide.leaves + b;
  update_path(guide.least.get(), leaf, least,
              [](std::int32_t x, std::int32_t y) { return std::min(x, y); });
  update_path(guide.greatest.get(), leaf, greatest,
              [](std::int32_t x, std::int32_t y) { return std::max(x, y); });
}

// The first block in [lo, hi] holding a value not greater than `value`, or
// no_block. Climbs from the leaf of `lo` to the first subtree on its right that
// holds such a value, then goes down to the first such leaf: O(log n), and less
// when the block is near. Only nodes wholly after `lo` are asked, and a leaf
// past `hi` is refused, so blocks outside [lo, hi] may be out of date as long
// as every node holds the bound of its children as they stand.
std::size_t first_block_at_most(const value_guide& guide, std::int32_t value, std::size_t lo,
                                std::size_t hi) {
  const std::int32_t* const least = guide.least.get();
  std::size_t node = guide.leaves + lo;
  unsigned height = 0;
  while (least[node] > value) {
    // Up while a right child, whose parent ends where it does; then over to
    // the subtree just after. Nothing is after the root.
    for (; node % 2 == 1; node /= 2, ++height) {
      if (node == 1) return no_block;
    }
    ++node;
  }
  // Down the leftmost path to such a value; some descendant at every level
  // holds the node's bound.
  const bool far = height >= far_descent;
  while (height > 0) {
    if (far && height > fanout_levels) {
      prefetch_below(least, node, 2 * guide.leaves);
      node = least[2 * node] <= value ? 2 * node : 2 * node + 1;
      --height;
      continue;
    }
    const unsigned drop = std::min(height, fanout_levels);
    node <<= drop;
    while (least[node] > value)
      ++node;
    height -= drop;
  }
  const std::size_t block = node - guide.leaves;
  return block <= hi ? block : no_block;
}

// The last block in [lo, hi] holding a value not smaller than `value`, or
// no_block; the mirror image of first_block_at_most.
std::size_t last_block_at_least(const value_guide& guide, std::int32_t value, std::size_t lo,
                                std::size_t hi) {
  const std::int32_t* const greatest = guide.greatest.get();
  std::size_t node = guide.leaves + hi;
  unsigned height = 0;
  while (greatest[node] < value) {
    for (; node % 2 == 0; node /= 2)
      ++height;
    if (node == 1) return no_block;
    --node;
  }
  const bool far = height >= far_descent;
  while (height > 0) {
    if (far && height > fanout_levels) {
      prefetch_below(greatest, node, 2 * guide.leaves);
      node = greatest[2 * node + 1] >= value ? 2 * node + 1 : 2 * node;
      --height;
      continue;
    }
    const unsigned drop = std::min(height, fanout_levels);
    node = ((node + 1) << drop) - 1;
    while (greatest[node] < value)
      --node;
    height -= drop;
  }
  const std::size_t block = node - guide.leaves;
  return block >= lo ? block : no_block;
}

// Asks for the records of block b, so that they are on their way while the
// step works elsewhere.
void prefetch_block(const value_guide& guide, std::size_t b) {
  const std::size_t start = block_start(guide, b);
  const auto* const first = reinterpret_cast<const char*>(guide.base + start);
  const std::size_t bytes =
      sizeof(data_pair) * (std::min(guide.size, block_start(guide, b + 1)) - start);
  for (std::size_t offset = 0; offset < bytes; offset += cache_line)
    prefetch(first + offset);
}

// One partition step in progress. Swaps happen only where the two scans stand,
// so only their two blocks can differ from the guide; a block is brought up to
// date when a scan leaves it, and both when the step ends. Every block strictly
// between the scans' blocks is therefore exact, and only those are asked of the
// tree.
//
// Where stops lie far apart, each costs a cache miss into the table at a place
// the tree has only just named. So each scan looks one stop ahead: having found
// the next block it will enter, it at once asks the tree for the one after and
// sends for its records. The answer stays right until the scan gets there: the
// blocks it passed over lie strictly between the scans and cannot change, and
// if the other scan has reached the block, no block is left between them.
struct guided_step {
  value_guide& guide;
  std::int32_t value;  // the partition value's
  std::size_t left_block;
  std::size_t right_block;
  bool left_changed = false;
  bool right_changed = false;
  // The left scan's next stop block after left_ahead_from, looked up ahead
  // (no_block: none); the right scan's next below right_ahead_from.
  std::size_t left_ahead_from = no_block;
  std::size_t left_ahead = no_block;
  std::size_t right_ahead_from = no_block;
  std::size_t right_ahead = no_block;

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

  // The first block after `block` and before the right scan's holding a value
  // not greater than the partition value, or no_block. Some block lies between.
  std::size_t left_stop_after(std::size_t block) {
    std::size_t found = no_block;
    if (left_ahead_from != block) {
      found = first_block_at_most(guide, value, block + 1, right_block - 1);
    } else if (left_ahead < right_block) {
      found = left_ahead;
    }
    left_ahead_from = found;
    left_ahead = no_block;
    if (found != no_block && found + 1 < right_block) {
      left_ahead = first_block_at_most(guide, value, found + 1, right_block - 1);
      if (left_ahead != no_block) prefetch_block(guide, left_ahead);
    }
    return found;
  }

  // The last block before `block` and after the left scan's holding a value not
  // smaller than the partition value, or no_block. Some block lies between.
  std::size_t right_stop_before(std::size_t block) {
    std::size_t found = no_block;
    if (right_ahead_from != block) {
      found = last_block_at_least(guide, value, left_block + 1, block - 1);
    } else if (right_ahead != no_block && right_ahead > left_block) {
      found = right_ahead;
    }
    right_ahead_from = found;
    right_ahead = no_block;
    if (found != no_block && found > left_block + 1) {
      right_ahead = last_block_at_least(guide, value, left_block + 1, found - 1);
      if (right_ahead != no_block) prefetch_block(guide, right_ahead);
    }
    return found;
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
        const std::size_t found = left_stop_after(block);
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
        const std::size_t found = right_stop_before(block);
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
