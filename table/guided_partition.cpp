#include "table/guided_partition.h"

#include <algorithm>
#include <cstdint>
#include <new>
#include <utility>

namespace {

constexpr std::size_t no_block = static_cast<std::size_t>(-1);

std::size_t block_of(const value_guide& guide, std::size_t place) {
  return (place + guide.lead) >> guide.block_shift;
}

std::size_t block_start(const value_guide& guide, std::size_t block) {
  return std::max(block << guide.block_shift, guide.lead) - guide.lead;
}

// One past the block's last place; the table's end for the last block.
std::size_t block_end(const value_guide& guide, std::size_t block) {
  return std::min(guide.size, block_start(guide, block + 1));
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

// A node: 16 bounds of 4 bytes, one cache line of each array.
constexpr unsigned node_shift = 4;
constexpr std::size_t node_width = std::size_t{1} << node_shift;

std::size_t node_begin(std::size_t entry) {
  return entry & ~(node_width - 1);
}

// The bound of the 16 entries of the node at `node`, folded by `combine`; in
// four independent chains, so that the folds overlap.
template <typename Combine>
std::int32_t fold_node(const std::int32_t* node, Combine combine) {
  std::int32_t chains[4] = {node[0], node[1], node[2], node[3]};
  for (std::size_t k = 4; k < node_width; k += 4) {
    for (std::size_t chain = 0; chain < 4; ++chain)
      chains[chain] = combine(chains[chain], node[k + chain]);
  }
  return combine(combine(chains[0], chains[1]), combine(chains[2], chains[3]));
}

// Sets entry `entry` of level 0 to `bound` and brings the levels above up to
// date, where `combine` gives the tighter of two bounds; stops at the first
// level whose entry keeps its value. A node is folded again only when the
// entry that loosened held the node's bound; a tighter entry simply becomes
// it. The two arrays are updated apart: where a swap changed only one bound of
// a block, the other array, often not in cache, is not touched.
template <typename Combine>
void update_path(const value_guide& guide, std::int32_t* bounds, std::size_t entry,
                 std::int32_t bound, Combine combine) {
  std::int32_t* level = bounds + guide.level_start[0];
  for (unsigned up = 0;; ++up) {
    const std::int32_t old = level[entry];
    if (old == bound) return;
    level[entry] = bound;
    if (up == guide.top) return;
    std::int32_t* const above = bounds + guide.level_start[up + 1];
    const std::int32_t node_bound = above[entry >> node_shift];
    if (combine(bound, node_bound) != bound) {
      if (old != node_bound) return;
      bound = fold_node(level + node_begin(entry), combine);
    }
    entry >>= node_shift;
    level = above;
  }
}

std::int32_t lesser(std::int32_t x, std::int32_t y) {
  return std::min(x, y);
}
std::int32_t larger(std::int32_t x, std::int32_t y) {
  return std::max(x, y);
}

// The least and greatest value of block b's records.
std::pair<std::int32_t, std::int32_t> block_bounds(const value_guide& guide, std::size_t b) {
  const data_pair* record = guide.base + block_start(guide, b);
  const data_pair* const end = guide.base + block_end(guide, b);
  std::int32_t least = record->value;
  std::int32_t greatest = record->value;
  for (++record; record < end; ++record) {
    least = std::min(least, record->value);
    greatest = std::max(greatest, record->value);
  }
  return {least, greatest};
}

// Sets block b's bounds from its records and brings the levels above up to date.
void recompute_block(value_guide& guide, std::size_t b) {
  const auto bounds = block_bounds(guide, b);
  update_path(guide, guide.least, b, bounds.first, lesser);
  update_path(guide, guide.greatest, b, bounds.second, larger);
}

// The first block in [lo, hi] holding a value not greater than `value`, or
// no_block. Climbs from lo's entry through the rest of each node to the first
// entry on its right that holds such a value, then goes down through the first
// such entry of each node below: a cache line a level, and only one when the
// block is near. Only entries wholly after lo are asked, and a block past hi
// is refused, so blocks outside [lo, hi] may be out of date as long as every
// entry holds the bound of the node below it as it stands.
std::size_t first_block_at_most(const value_guide& guide, std::int32_t value, std::size_t lo,
                                std::size_t hi) {
  std::size_t entry = lo;
  unsigned up = 0;
  for (;;) {
    const std::int32_t* const level = guide.least + guide.level_start[up];
    const std::size_t node_end = node_begin(entry) + node_width;
    for (; entry < node_end; ++entry) {
      if (level[entry] <= value) break;
    }
    if (entry < node_end) break;
    // Nothing after the level's last node.
    if (node_end == guide.level_size[up]) return no_block;
    entry = node_end >> node_shift;
    ++up;
  }
  // Some entry of the node below holds the bound of the one above.
  while (up > 0) {
    --up;
    const std::int32_t* const level = guide.least + guide.level_start[up];
    entry <<= node_shift;
    while (level[entry] > value)
      ++entry;
  }
  return entry <= hi ? entry : no_block;
}

// The last block in [lo, hi] holding a value not smaller than `value`, or
// no_block; the mirror image of first_block_at_most.
std::size_t last_block_at_least(const value_guide& guide, std::int32_t value, std::size_t lo,
                                std::size_t hi) {
  std::size_t entry = hi;
  unsigned up = 0;
  for (;;) {
    const std::int32_t* const level = guide.greatest + guide.level_start[up];
    const std::size_t start = node_begin(entry);
    while (entry > start && level[entry] < value)
      --entry;
    if (level[entry] >= value) break;
    if (start == 0) return no_block;
    entry = (start >> node_shift) - 1;
    ++up;
  }
  while (up > 0) {
    --up;
    const std::int32_t* const level = guide.greatest + guide.level_start[up];
    entry = (entry << node_shift) + node_width - 1;
    while (level[entry] < value)
      --entry;
  }
  return entry >= lo ? entry : no_block;
}

// How many stop blocks a scan looks up ahead of itself. Where stops lie far
// apart, a stop takes less time than a memory latency, so with one stop of
// warning the scan still waited for the records; with four, the ordering of ten
// million lopsided records took a quarter less time, and eight did no better.
constexpr unsigned look_ahead = 4;

// The stop blocks a scan will come to next, looked up ahead of it, nearest
// first, and how far the looking has gone: they are all the stop blocks from
// the scan up to `known`, and if `ended`, up to the other scan.
struct stops_ahead {
  std::size_t blocks[look_ahead] = {};
  unsigned head = 0;
  unsigned count = 0;
  std::size_t known;
  bool ended = false;

  explicit stops_ahead(std::size_t from) : known(from) {}

  std::size_t front() const { return blocks[head]; }
  void pop() {
    head = (head + 1) % look_ahead;
    --count;
  }
  // Adds `block`, the next stop block, and sends for its records, so that they
  // are on their way while the step works elsewhere. The sending stays in this
  // function, which keeps state: a compiler may drop a call to a function that
  // does nothing but prefetch, and GCC does when it does not inline it.
  void push(const value_guide& guide, std::size_t block, const std::int32_t* other_bounds) {
    prefetch(other_bounds + block);
    blocks[(head + count) % look_ahead] = block;
    ++count;
    known = block;
    // Small blocks, or a table whose records do not sit evenly in lines, may
    // begin within a line and touch one more line than their size fills.
    const std::size_t start = block_start(guide, block);
    const auto* const first = reinterpret_cast<const char*>(guide.base + start);
    const std::size_t bytes = sizeof(data_pair) * (block_end(guide, block) - start);
    const std::size_t misalignment = reinterpret_cast<std::uintptr_t>(first) % cache_line;
    prefetch(first);
    for (std::size_t offset = cache_line - misalignment; offset < bytes; offset += cache_line)
      prefetch(first + offset);
  }
  // The scan stands in `block`: the blocks it has come to are spent. A scan
  // that has walked past what is known starts afresh.
  template <typename Reached>
  void move_to(std::size_t block, Reached reached) {
    if (known != block && reached(known, block) && !ended) {
      count = 0;
      known = block;
    }
    while (count > 0 && reached(front(), block))
      pop();
  }
};

// One partition step in progress. Swaps happen only where the two scans stand,
// so only their two blocks can differ from the guide; a block is brought up to
// date when a scan leaves it, and both when the step ends. Every block strictly
// between the scans' blocks is therefore exact, and only those are asked of the
// tree.
//
// Where stops lie far apart, each costs a cache miss into the table at a place
// the tree has only just named. So each scan looks several stops ahead, and
// sends for their records as it finds them. The answers stay right until the
// scan gets there: the blocks it passed over lie strictly between the scans and
// cannot change, and if the other scan has reached a block, no block is left
// between them.
struct guided_step {
  value_guide& guide;
  std::int32_t value;  // the partition value's
  std::size_t left_block;
  std::size_t right_block;
  bool left_changed = false;
  bool right_changed = false;
  stops_ahead left_ahead{left_block};
  stops_ahead right_ahead{right_block};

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
  // not greater than the partition value, or no_block.
  std::size_t left_stop_after(std::size_t block) {
    stops_ahead& ahead = left_ahead;
    ahead.move_to(block, [](std::size_t b, std::size_t scan) { return b <= scan; });
    while (ahead.count < look_ahead && !ahead.ended && ahead.known + 1 < right_block) {
      const std::size_t found = first_block_at_most(guide, value, ahead.known + 1, right_block - 1);
      if (found == no_block) {
        ahead.ended = true;
        break;
      }
      ahead.push(guide, found, guide.greatest);
    }
    return ahead.count > 0 && ahead.front() < right_block ? ahead.front() : no_block;
  }

  // The last block before `block` and after the left scan's holding a value not
  // smaller than the partition value, or no_block.
  std::size_t right_stop_before(std::size_t block) {
    stops_ahead& ahead = right_ahead;
    ahead.move_to(block, [](std::size_t b, std::size_t scan) { return b >= scan; });
    while (ahead.count < look_ahead && !ahead.ended && ahead.known > left_block + 1) {
      const std::size_t found = last_block_at_least(guide, value, left_block + 1, ahead.known - 1);
      if (found == no_block) {
        ahead.ended = true;
        break;
      }
      ahead.push(guide, found, guide.least);
    }
    return ahead.count > 0 && ahead.front() > left_block ? ahead.front() : no_block;
  }

  // The first place from `left` on whose value is not greater than the
  // partition value. It lies within the right scan's block at the latest.
  std::size_t scan_up(std::size_t left) {
    const data_pair* const records = guide.base;
    for (;;) {
      const std::size_t block = block_of(guide, left);
      if (block != left_block) leave_left_block(block);
      const std::size_t end = block_end(guide, block);
      for (; left < end; ++left) {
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

// A copy of `count` bounds, each `padding`, aligned to a cache line; null
// without memory for it.
std::int32_t* aligned_bounds(std::unique_ptr<std::int32_t[]>& storage, std::size_t count,
                             std::int32_t padding) {
  constexpr std::size_t slack = cache_line / sizeof(std::int32_t) - 1;
  storage.reset(new (std::nothrow) std::int32_t[count + slack]);
  if (!storage) return nullptr;
  const auto address = reinterpret_cast<std::uintptr_t>(storage.get());
  std::int32_t* const aligned =
      storage.get() + (cache_line - address % cache_line) % cache_line / sizeof(std::int32_t);
  std::fill(aligned, aligned + count, padding);
  return aligned;
}

// Level `up` of `bounds` from the level below it.
template <typename Combine>
void fill_level(const value_guide& guide, std::int32_t* bounds, unsigned up, Combine combine) {
  const std::int32_t* const below = bounds + guide.level_start[up - 1];
  std::int32_t* const level = bounds + guide.level_start[up];
  for (std::size_t entry = 0; entry < guide.level_size[up - 1] >> node_shift; ++entry) {
    level[entry] = fold_node(below + (entry << node_shift), combine);
  }
}

}  // namespace

bool build_value_guide(value_guide& guide, data_pair* base, std::size_t size,
                       unsigned block_shift) {
  value_guide made;
  made.base = base;
  made.size = size;
  made.block_shift = block_shift;
  // Blocks begin on cache lines where the records allow, so that a block's
  // records fill as few lines as they can: the first block holds only the
  // records before the table's first line boundary.
  const std::size_t block_size = std::size_t{1} << block_shift;
  const std::size_t misalignment = reinterpret_cast<std::uintptr_t>(base) % cache_line;
  const std::size_t before_line = (cache_line - misalignment) % cache_line / sizeof(data_pair);
  made.lead = (block_size - before_line % block_size) % block_size;
  const std::size_t blocks = (size + made.lead + block_size - 1) >> block_shift;
  // Each level padded to whole nodes, up to the one that fits in a node.
  std::size_t entries = blocks;
  for (;;) {
    const std::size_t padded = std::max(node_width, node_begin(entries + node_width - 1));
    made.level_size[made.top] = padded;
    made.level_start[made.top] = made.entries;
    made.entries += padded;
    if (padded == node_width) break;
    entries = padded >> node_shift;
    ++made.top;
  }
  made.least = aligned_bounds(made.least_storage, made.entries, INT32_MAX);
  made.greatest = aligned_bounds(made.greatest_storage, made.entries, INT32_MIN);
  if (!made.least || !made.greatest) return false;

  for (std::size_t b = 0; b < blocks; ++b) {
    const auto bounds = block_bounds(made, b);
    made.least[b] = bounds.first;
    made.greatest[b] = bounds.second;
  }
  for (unsigned up = 1; up <= made.top; ++up) {
    fill_level(made, made.least, up, lesser);
    fill_level(made, made.greatest, up, larger);
  }
  guide = std::move(made);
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
