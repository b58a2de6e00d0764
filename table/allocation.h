#ifndef DATAPAIRS_TABLE_ALLOCATION_H_
#define DATAPAIRS_TABLE_ALLOCATION_H_

#include <cstddef>
#include <memory>
#include <new>
#include <stdexcept>
#include <vector>

// The allocations whose size the input decides: the table, the values by
// index and the ordering's guide. Each can fail, and each failure is a value:
// the load ends with out_of_memory and says how far it got, a query looks the
// pair up by a scan instead, the ordering goes on with its plain steps. Every
// other allocation is small and of a fixed size, and its failure ends the run
// (driver/main.cpp).

// Runs `grow`, which grows a vector; false where it threw for want of memory
// (or of room in a vector), the vector then as it was.
template <typename Grow>
bool grown(Grow grow) {
  try {
    grow();
  } catch (const std::bad_alloc&) {
    return false;
  } catch (const std::length_error&) {
    return false;
  }
  return true;
}

// Makes room for `count` more elements; false when there is no memory for them.
template <typename T, typename Allocator>
bool try_reserve(std::vector<T, Allocator>& elements, std::size_t count) {
  return grown([&] { elements.reserve(elements.size() + count); });
}

// Makes `elements` hold `count` elements, the new ones value-initialized;
// false, and `elements` as they were, when there is no memory for them.
template <typename T, typename Allocator>
bool try_resize(std::vector<T, Allocator>& elements, std::size_t count) {
  return grown([&] { elements.resize(count); });
}

// Appends `element`; false when the vector cannot grow.
template <typename T, typename Allocator>
bool try_append(std::vector<T, Allocator>& elements, const T& element) {
  return grown([&] { elements.push_back(element); });
}

// `count` elements of T, default-initialized, or null when there is no memory
// for them.
template <typename T>
std::unique_ptr<T[]> try_new_array(std::size_t count) {
  return std::unique_ptr<T[]>(new (std::nothrow) T[count]);
}

#endif  // DATAPAIRS_TABLE_ALLOCATION_H_
