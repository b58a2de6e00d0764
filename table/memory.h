#ifndef DATAPAIRS_TABLE_MEMORY_H_
#define DATAPAIRS_TABLE_MEMORY_H_

#include <cstddef>
#include <new>
#include <stdexcept>
#include <vector>

// Running out of memory. The allocations whose size the input decides are the
// ones a run can expect to fail: the table and the values by index, taken
// through the functions below, and the ordering's guide, taken with
// new (std::nothrow) in value_guide.cpp. Each failure is a value there: the
// load ends with out_of_memory and says how far it got, a query looks the pair
// up by a scan instead, the ordering goes on with its plain steps. Every other
// allocation is small and of a fixed size (a stream's buffer, a message, a
// source); running out there throws std::bad_alloc, which main catches once,
// so that the run ends with one line and status 1 wherever it happened.

// Makes room for `count` more elements; false when there is no memory for them.
template <typename T, typename Allocator>
bool try_reserve(std::vector<T, Allocator>& elements, std::size_t count) {
  try {
    elements.reserve(elements.size() + count);
  } catch (const std::bad_alloc&) {
    return false;
  } catch (const std::length_error&) {
    return false;
  }
  return true;
}

// Makes `elements` hold `count` elements, the new ones value-initialized;
// false, and `elements` as they were, when there is no memory for them.
template <typename T, typename Allocator>
bool try_resize(std::vector<T, Allocator>& elements, std::size_t count) {
  try {
    elements.resize(count);
  } catch (const std::bad_alloc&) {
    return false;
  } catch (const std::length_error&) {
    return false;
  }
  return true;
}

// Appends `element`; false when the vector cannot grow.
template <typename T, typename Allocator>
bool try_append(std::vector<T, Allocator>& elements, const T& element) {
  try {
    elements.push_back(element);
  } catch (const std::bad_alloc&) {
    return false;
  }
  return true;
}

#endif  // DATAPAIRS_TABLE_MEMORY_H_
