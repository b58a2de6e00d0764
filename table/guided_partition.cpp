#include "table/guided_partition.h"

#include <cassert>
#include <cstddef>
#include <cstdint>
#include <utility>

// The guided steps: why they make the plain steps' swaps, and why they are fast.
//
// What they do. A plain partition step (order_steps::partition_range) runs a
// left scan up to the first record whose value is not greater than the
// partition value p, and a right scan down to the last record whose value is
// not smaller; it swaps the two records and goes on until the scans cross. Each
// scan walks record by record, so a step whose scans seldom stop costs the
// whole range for a few swaps, and an input crafted so that every step does
// that (McIlroy's adversary) makes the ordering quadratic. A guided step makes
// the same stops and the same swaps, but jumps over the records in between. A
// block that holds a record where a scan must stop is that scan's "stop
// block"; the guide (value_guide.h), a min/max B-tree over blocks of 32
// records, names the next stop block in O(log n), and the scans walk records
// only within the blocks they stop in.
//
// Invariants.
//  1. Each entry of the guide above level 0 is the fold of the node below it,
//     as stored. value_guide keeps it on every change; the descent of a search
//     scans a node without a bound because of it.
//  2. Swaps happen only where the two scans stand, so only the left scan's
//     block and the right scan's block can hold records that their level-0
//     entries do not bound. A swap marks both blocks; a scan refreshes its block
//     when it leaves it marked, and the step refreshes both when it ends. So
//     every block strictly between the scans' blocks is exact, and the whole
//     guide is exact between steps.
//  3. A search asks only for blocks strictly between the scans' blocks: the
//     left scan's from the block after its own (or after the last one it has
//     found) to the one before the right scan's, and the mirror image. By 2
//     they are exact, as the searches' contracts require; the stale blocks lie
//     outside the range searched.
//  4. A stop block found ahead stays right until the scan gets there: the
//     blocks it passes over lie strictly between the scans, where no swap
//     happens. It is used only while it lies before the other scan's block;
//     once the other scan has reached it, nothing is left between the scans,
//     and the scan goes to the other scan's block, where it must stop (5).
//  5. As in the plain step, the left scan stops within the right scan's block
//     at the latest, at the record the right scan last stopped at or one it
//     swapped there, and the right scan mirrors it; neither leaves the range.
//
// Cost. A partition makes at most as many swaps as its smaller side has
// records, plus one: each swap puts one record into each side. A record is on
// the smaller side of a partition at most log2 n times, since that side holds
// at most half of the range, so the partitions of an ordering make O(n log n)
// swaps in all. For each swap, and once more for each step, a guided step
// refreshes at most two blocks (32 records and a path of the tree each), makes
// at most two searches (a climb and a descent of log16 of the blocks, a node a
// level) and walks at most two stop blocks: O(32 + log n). So an ordering's
// guided steps cost O(n log n (32 + log n)) = O(n log^2 n), where the plain
// steps can be driven to O(n^2).
//
// The budget. On ordinary input the plain steps are faster, with no guide to
// keep, so order_by_value runs them within a work budget of records scanned,
// as introsort bounds its depth (plain_work_factor in order_by_value.cpp), and
// builds the guide (a quarter of a byte a record) the first time a step would
// pass it. A sawtooth whose period divides the count goes past the budget, and
// the guided steps finish it faster. The work guard in order_by_value_test.cpp
// holds the ordering to the budget and the bound by counting its work, and
// tests/ordering_work_test.cpp by counting its instructions from outside.
//
// The look-ahead. Where stops lie far apart, each costs a cache miss into the
// table at a place the tree has only just named. So each scan finds its next
// four stop blocks as soon as it can and prefetches their records, and each
// block's entry in the tree its search did not read, which refreshing the
// block will: they arrive while the scan works on the nearer ones. With one
// stop of warning the scan still waited for the records; four did best of the
// look-aheads measured (doc/performance.md).

namespace {

constexpr std::size_t no_block = value_guide::no_block;
constexpr unsigned look_ahead = 4;

// The stop blocks one scan has found ahead of itself, nearest first, in a
// ring, and how far its looking has gone: they are all the stop blocks from
// the scan's block up to known(), and if ended(), there are none after that
// before the other scan's block.
class stops_ahead {
 public:
  explicit stops_ahead(std::size_t from) : known_(from) {}

  bool empty() const { return count_ == 0; }
  // Whether the scan should look further.
  bool looking() const { return count_ < look_ahead && !ended_; }
  std::size_t known() const { return known_; }
  std::size_t front() const { return blocks_[head_]; }

  void push(std::size_t block) {
    blocks_[(head_ + count_) % look_ahead] = block;
    ++count_;
    known_ = block;
  }
  void end() { ended_ = true; }

  // The scan stands in `block`; `reached(b, block)` tells whether a scan there
  // has come to block b. The blocks it has come to are spent, and a scan that
  // has walked past what is known looks afresh from where it stands.
  template <typename Reached>
  void move_to(std::size_t block, Reached reached) {
    if (known_ != block && reached(known_, block) && !ended_) {
      count_ = 0;
      known_ = block;
    }
    while (count_ > 0 && reached(front(), block)) {
      head_ = (head_ + 1) % look_ahead;
      --count_;
    }
  }

 private:
  std::size_t blocks_[look_ahead] = {};
  unsigned head_ = 0;
  unsigned count_ = 0;
  std::size_t known_;
  bool ended_ = false;
};

// One scan's side of a step: the block it stands in, whether a swap has
// changed that block since it came, and the stop blocks it has found ahead.
struct scan_state {
  explicit scan_state(std::size_t start) : block(start), ahead(start) {}
  std::size_t block;
  bool changed = false;
  stops_ahead ahead;
};

// One partition step in progress, over the places [first, last) of the
// guide's table.
class guided_step {
 public:
  guided_step(value_guide& guide, std::size_t first, std::size_t last, std::int32_t value)
      : guide_(guide),
        records_(guide.records()),
        value_(value),
        first_(first),
        last_(last),
        left_(guide.block_of(first)),
        right_(guide.block_of(last - 1)) {}

  // The left scan: the first place from `place` on whose value is not greater
  // than the partition value. It lies within the right scan's block at the
  // latest (invariant 5).
  std::size_t scan_up(std::size_t place) {
    const data_pair* const records = records_;
    const std::int32_t value = value_;
    for (;;) {
      const std::size_t block = guide_.block_of(place);
      if (block != left_.block) enter(left_, block);
      for (const std::size_t end = guide_.block_end(block); place < end; ++place) {
        if (records[place].value <= value) return place;
      }
      // With no block between the scans, `place` has come to the next block.
      if (block + 1 < right_.block) place = guide_.block_start(next_left_stop(block));
      assert(place < last_);
    }
  }

  // The right scan, scan_up's mirror image: the last place before `end` whose
  // value is not smaller than the partition value. It lies no lower than just
  // before the left scan's stop (invariant 5).
  std::size_t scan_down(std::size_t end) {
    const data_pair* const records = records_;
    const std::int32_t value = value_;
    for (;;) {
      const std::size_t block = guide_.block_of(end - 1);
      if (block != right_.block) enter(right_, block);
      for (const std::size_t start = guide_.block_start(block); end > start; --end) {
        if (records[end - 1].value >= value) return end - 1;
      }
      if (block > left_.block + 1) end = guide_.block_end(next_right_stop(block));
      assert(end > first_);
    }
  }

  // Swaps the records at the scans' stops; both blocks now differ from the guide.
  void swap(std::size_t left, std::size_t right) {
    std::swap(records_[left], records_[right]);
    left_.changed = true;
    right_.changed = true;
  }

  // Leaves the guide exact; returns the blocks the scans walked in.
  std::uint64_t finish() {
    if (left_.changed) guide_.refresh_block(left_.block);
    if (right_.changed) guide_.refresh_block(right_.block);
    return blocks_scanned_;
  }

 private:
  void enter(scan_state& scan, std::size_t block) {
    if (scan.changed) guide_.refresh_block(scan.block);
    scan.block = block;
    scan.changed = false;
    ++blocks_scanned_;
  }

  // Where the left scan goes on from `block`, having found no stop there and
  // with blocks left between the scans: the next stop block before the right
  // scan's, or else the right scan's block.
  std::size_t next_left_stop(std::size_t block) {
    stops_ahead& ahead = left_.ahead;
    ahead.move_to(block, [](std::size_t b, std::size_t scan) { return b <= scan; });
    while (ahead.looking() && ahead.known() + 1 < right_.block) {
      const std::size_t found =
          guide_.first_block_at_most(value_, ahead.known() + 1, right_.block - 1);
      if (found == no_block) {
        ahead.end();
        break;
      }
      guide_.prefetch_block(found, value_guide::side::left_scan);
      ahead.push(found);
    }
    return !ahead.empty() && ahead.front() < right_.block ? ahead.front() : right_.block;
  }

  // next_left_stop's mirror image: where the right scan goes on from `block`.
  std::size_t next_right_stop(std::size_t block) {
    stops_ahead& ahead = right_.ahead;
    ahead.move_to(block, [](std::size_t b, std::size_t scan) { return b >= scan; });
    while (ahead.looking() && ahead.known() > left_.block + 1) {
      const std::size_t found =
          guide_.last_block_at_least(value_, left_.block + 1, ahead.known() - 1);
      if (found == no_block) {
        ahead.end();
        break;
      }
      guide_.prefetch_block(found, value_guide::side::right_scan);
      ahead.push(found);
    }
    return !ahead.empty() && ahead.front() > left_.block ? ahead.front() : left_.block;
  }

  value_guide& guide_;
  data_pair* const records_;
  const std::int32_t value_;  // the partition value's
  // The range, for the assertions of invariant 5.
  [[maybe_unused]] const std::size_t first_;
  [[maybe_unused]] const std::size_t last_;
  scan_state left_;
  scan_state right_;
  std::uint64_t blocks_scanned_ = 2;  // each scan's first block, and those it enters
};

}  // namespace

// cppcheck-suppress constParameter ; the records of [first, last) are swapped
data_pair* guided_partition_range(value_guide& guide, data_pair* first, data_pair* last,
                                  data_pair p, std::uint64_t& blocks_scanned) {
  auto left = static_cast<std::size_t>(first - guide.records());
  auto right = static_cast<std::size_t>(last - guide.records());
  assert(left < right && right <= guide.size());
  guided_step step(guide, left, right, p.value);
  for (;;) {
    left = step.scan_up(left);
    right = step.scan_down(right);
    if (right <= left) break;
    step.swap(left, right);
    ++left;
  }
  blocks_scanned += step.finish();
  return guide.records() + left;
}
