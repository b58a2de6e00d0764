#ifndef DATAPAIRS_TABLE_VALUE_GUIDE_H_
#define DATAPAIRS_TABLE_VALUE_GUIDE_H_

#include <algorithm>
#include <cassert>
#include <cstddef>
#include <cstdint>
#include <memory>

#include "table/compiler.h"
#include "table/data_pair.h"

// The least and the greatest value of each block of a table's records, in a
// min/max B-tree, so that the guided partition steps (guided_partition.h) can
// find the next record a scan stops at without walking to it. Why the steps may
// trust it, and what it costs them, is written at the top of guided_partition.cpp.

// Blocks of 32 records: the guide takes a quarter of a byte a record (two
// bounds of 4 bytes a block), and a swap-dense step, which must refresh the
// blocks it has left, costs not much more than a plain one.
constexpr unsigned guide_block_shift = 5;

// The most levels a guide can have: 16-wide nodes over blocks of one record
// cover any table that fits in memory.
constexpr unsigned guide_max_levels = 17;

// What a guide has been asked to do, counted so that tests can bound the work
// of an ordering without timing it.
struct guide_work {
  std::uint64_t nodes_read = 0;        // tree nodes read by the searches
  std::uint64_t blocks_refreshed = 0;  // blocks whose bounds were taken again from their records
};

// Level 0 holds a bound for each block; each level above holds one for every
// 16 entries of the level below (one node), up to a top level of one node, in
// each of the two trees (least values, greatest values), so that a search from
// a block to a far one reads a node a level; the levels above 0 add a
// fifteenth to the size of level 0 (see guide_block_shift). Each level is
// padded to whole nodes with bounds that no value passes.
//
// Invariant, kept by every change: an entry above level 0 is the fold of the
// node below it as stored (the least of its least values, the greatest of its
// greatest). A level-0 entry is exact for its block's records only as long as
// its user refreshes a block whose records it changed; the searches' contracts
// say what they ask of that.
class value_guide {
 public:
  static constexpr std::size_t no_block = static_cast<std::size_t>(-1);

  value_guide() = default;

  // Makes this a guide to the `size` records at `base` as they stand, in blocks
  // of 2^block_shift records (smaller blocks only for tests, which want many).
  // False, and the guide left as it was, when there is no memory for it.
  bool build(data_pair* base, std::size_t size, unsigned block_shift = guide_block_shift);

  data_pair* records() const { return base_; }
  std::size_t size() const { return size_; }

  std::size_t block_of(std::size_t place) const { return place >> block_shift_; }
  std::size_t block_start(std::size_t block) const { return block << block_shift_; }
  // One past the block's last place; the table's end for the last block.
  std::size_t block_end(std::size_t block) const { return std::min(size_, block_start(block + 1)); }

  // Takes block b's bounds from its records again and brings the levels above
  // up to date.
  void refresh_block(std::size_t block);

  // The first block in [lo, hi] holding a value not greater than `value`, or
  // no_block. Every block from lo to hi must be exact; blocks after hi may be
  // stale, and so may blocks before lo, which are never looked at.
  std::size_t first_block_at_most(std::int32_t value, std::size_t lo, std::size_t hi);

  // The last block in [lo, hi] holding a value not smaller than `value`, or
  // no_block: first_block_at_most's mirror image. Every block from lo to hi
  // must be exact; blocks before lo may be stale, and so may blocks after hi,
  // which are never looked at.
  std::size_t last_block_at_least(std::int32_t value, std::size_t lo, std::size_t hi);

  // Prefetches the records of `block`, a stop block that a search for `scan`
  // has just found, and its entry in the tree that search did not read, which
  // refreshing the block will (the greatest values for the left scan, which
  // searches the least).
  enum class side { left_scan, right_scan };
  DATAPAIRS_ALWAYS_INLINE void prefetch_block(std::size_t block, side scan) const {
    const node* const other = scan == side::left_scan ? greatest_.get() : least_.get();
    prefetch_line(&other[block >> node_shift].bound[block & (node_width - 1)]);
    // A block that begins within a line touches one line more than its size fills.
    const std::size_t start = block_start(block);
    const auto* const first = reinterpret_cast<const char*>(base_ + start);
    const std::size_t bytes = sizeof(data_pair) * (block_end(block) - start);
    const std::size_t misalignment = reinterpret_cast<std::uintptr_t>(first) % cache_line;
    prefetch_line(first);
    for (std::size_t offset = cache_line - misalignment; offset < bytes; offset += cache_line)
      prefetch_line(first + offset);
  }

  // For tests only: whether every entry is what the records as they stand
  // give, and what the guide has been asked to do.
  bool matches_records_for_tests() const;
  const guide_work& work_for_tests() const { return work_; }

 private:
  static constexpr unsigned node_shift = 4;
  static constexpr std::size_t node_width = std::size_t{1} << node_shift;

  // 16 bounds of 4 bytes.
  struct node {
    std::int32_t bound[node_width];
  };

  // Level `up` of a tree: its first node.
  node* level(const std::unique_ptr<node[]>& tree, unsigned up) const {
    return tree.get() + level_first_[up];
  }
  template <typename Fold>
  void update_path(node* tree, std::size_t entry, std::int32_t bound, Fold fold);
  template <typename Fold>
  void fill_tree(node* tree, Fold fold) const;

  data_pair* base_ = nullptr;
  std::size_t size_ = 0;
  unsigned block_shift_ = guide_block_shift;
  unsigned top_ = 0;                                // the top level, of one node
  std::size_t level_first_[guide_max_levels] = {};  // each level's first node
  std::size_t level_nodes_[guide_max_levels] = {};  // each level's nodes, padding included
  std::unique_ptr<node[]> least_;
  std::unique_ptr<node[]> greatest_;
  guide_work work_;
};

// The searches are defined here, where the guided step's scans can inline
// them: as calls they cost the guided steps measurably more instructions
// (doc/performance.md).
//
// Climbs from lo's entry through the rest of each node to the first entry on
// its right that holds such a value, then goes down through the first such
// entry of each node below: a node a level, and only one when the block
// is near. Only entries wholly after lo are read on the way up, and the tree's
// invariant makes the unbounded scan of each node on the way down safe. A stale
// block after hi can only draw the search to itself, which is refused, since
// every exact block before it is met first.
inline std::size_t value_guide::first_block_at_most(std::int32_t value, std::size_t lo,
                                                    std::size_t hi) {
  assert(lo <= hi);
  std::size_t entry = lo;
  unsigned up = 0;
  std::uint64_t nodes = 1;
  for (;; ++nodes) {
    const node& holder = level(least_, up)[entry >> node_shift];
    std::size_t slot = entry & (node_width - 1);
    while (slot < node_width && holder.bound[slot] > value)
      ++slot;
    if (slot < node_width) {
      entry = (entry & ~(node_width - 1)) | slot;
      break;
    }
    const std::size_t next_node = (entry >> node_shift) + 1;
    if (next_node == level_nodes_[up]) {
      work_.nodes_read += nodes;
      return no_block;
    }
    entry = next_node;
    ++up;
  }
  for (; up > 0; ++nodes) {
    --up;
    const node& holder = level(least_, up)[entry];
    std::size_t slot = 0;
    while (holder.bound[slot] > value) {
      ++slot;
      assert(slot < node_width);
    }
    entry = (entry << node_shift) | slot;
  }
  work_.nodes_read += nodes;
  assert(least_[entry >> node_shift].bound[entry & (node_width - 1)] <= value);
  return entry <= hi ? entry : no_block;
}

// first_block_at_most's mirror image: climbs from hi's entry through the start
// of each node, then goes down through the last such entry of each node below.
inline std::size_t value_guide::last_block_at_least(std::int32_t value, std::size_t lo,
                                                    std::size_t hi) {
  assert(lo <= hi);
  std::size_t entry = hi;
  unsigned up = 0;
  std::uint64_t nodes = 1;
  for (;; ++nodes) {
    const node& holder = level(greatest_, up)[entry >> node_shift];
    std::size_t slot = entry & (node_width - 1);
    while (slot > 0 && holder.bound[slot] < value)
      --slot;
    if (holder.bound[slot] >= value) {
      entry = (entry & ~(node_width - 1)) | slot;
      break;
    }
    const std::size_t this_node = entry >> node_shift;
    if (this_node == 0) {
      work_.nodes_read += nodes;
      return no_block;
    }
    entry = this_node - 1;
    ++up;
  }
  for (; up > 0; ++nodes) {
    --up;
    const node& holder = level(greatest_, up)[entry];
    std::size_t slot = node_width - 1;
    while (holder.bound[slot] < value) {
      assert(slot > 0);
      --slot;
    }
    entry = (entry << node_shift) | slot;
  }
  work_.nodes_read += nodes;
  assert(greatest_[entry >> node_shift].bound[entry & (node_width - 1)] >= value);
  return entry >= lo ? entry : no_block;
}

#endif  // DATAPAIRS_TABLE_VALUE_GUIDE_H_
