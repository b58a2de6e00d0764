#ifndef DATAPAIRS_TABLE_MEMORY_H_
#define DATAPAIRS_TABLE_MEMORY_H_

#include <cstddef>
#include <memory>
#include <new>
#include <stdexcept>
#include <vector>

// Running out of memory. The allocations whose size the input decides are the
// ones a run can expect to fail: the table and the values by index, taken
// through the functions below, and the ordering's guide, taken with
// try_new_array in value_guide.cpp. Each failure is a value there: the
// load ends with out_of_memory and says how far it got, a query looks the pair
// up by a scan instead, the ordering goes on with its plain steps. Every other
// allocation is small and of a fixed size (a stream's buffer, a message, a
// source); running out there throws std::bad_alloc, which main catches once,
// so that the run ends with one line and status 1 wherever it happened.
//
// A throw takes memory of its own, for the exception. libstdc++ takes it from
// the heap, and where the heap has none, from a pool it makes as the program
// starts; where memory was short even then, the pool is empty, and a throw
// with no room for its exception aborts the program. So the run keeps a
// reserve for that exception (the parachute of the old Mac programs): every
// failed allocation first gives the reserve back, then throws std::bad_alloc,
// which takes its room there. Every place that goes on after a failure takes
// the reserve again, as the try_ functions below do.

// Takes the reserve where it is not held, and makes every failed allocation
// give it back before it throws; false where there is not memory even for
// that. Called once before anything else, and after each failure that the run
// goes on from. The reserve is the program's one piece of state outside its
// functions besides the terminal's (platform/terminal_hold_posix.h): the
// handler of a failed allocation takes no argument.
bool keep_exception_reserve();

// Whether the reserve is held now; for the tests.
bool exception_reserve_held();

// Makes room for `count` more elements; false when there is no memory for them.
template <typename T, typename Allocator>
bool try_reserve(std::vector<T, Allocator>& elements, std::size_t count) {
  try {
    elements.reserve(elements.size() + count);
  } catch (const std::bad_alloc&) {
    keep_exception_reserve();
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
    keep_exception_reserve();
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
    keep_exception_reserve();
    return false;
  }
  return true;
}

// `count` elements of T, default-initialized, or null when there is no memory
// for them.
template <typename T>
std::unique_ptr<T[]> try_new_array(std::size_t count) {
  std::unique_ptr<T[]> elements(new (std::nothrow) T[count]);
  if (!elements) keep_exception_reserve();
  return elements;
}

#endif  // DATAPAIRS_TABLE_MEMORY_H_
