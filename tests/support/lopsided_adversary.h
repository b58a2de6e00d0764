#ifndef DATAPAIRS_TESTS_SUPPORT_LOPSIDED_ADVERSARY_H_
#define DATAPAIRS_TESTS_SUPPORT_LOPSIDED_ADVERSARY_H_

#include <cstddef>
#include <cstdint>
#include <vector>

// Values that drive the guided steps of the ordering to their dearest, made by
// a lazy ("gas") adversary in the manner of McIlroy's that plays the very
// partition loop of order_steps.h under order_by_value's work budget, giving
// each value only when a partition needs it:
//   - while the plain steps' budget lasts, it peels: each partition value is
//     the second largest of its range, so that one scan runs the whole range
//     and two records split off;
//   - once the budget is spent and the guided steps have taken over, each
//     partition of what is left puts `small_share` of it on the small side,
//     one record in every 1/small_share, at a random place within each, so
//     that every stop of a scan lies far from the last.
// Its cost is about linear in `count`, so it makes ten million values in
// seconds. `small_share` lies in (0, 1); 1e-6 to 0.05 is the family that
// matters.
std::vector<std::int32_t> peel_then_sparse_values(std::size_t count, double small_share);

#endif  // DATAPAIRS_TESTS_SUPPORT_LOPSIDED_ADVERSARY_H_
