#ifndef DATAPAIRS_TABLE_COMPILER_H_
#define DATAPAIRS_TABLE_COMPILER_H_

#include <cstddef>

// What the ordering asks of the compiler and the processor beyond standard
// C++, with a plain fallback where a compiler has no way to say it.

// The size of a cache line: the unit in which memory reaches the processor.
constexpr std::size_t cache_line = 64;

// Functions that must be inlined wherever they are called: a call to a
// function that does nothing but prefetch has no effect that a compiler must
// keep, and GCC drops such calls when it does not inline the function.
#if defined(__GNUC__)
#define DATAPAIRS_ALWAYS_INLINE [[gnu::always_inline]] inline
#elif defined(_MSC_VER)
#define DATAPAIRS_ALWAYS_INLINE __forceinline
#else
#define DATAPAIRS_ALWAYS_INLINE inline
#endif

// A hint that the cache line holding `address` will be read soon.
DATAPAIRS_ALWAYS_INLINE void prefetch_line(const void* address) {
#if defined(__GNUC__)
  __builtin_prefetch(address);
#else
  static_cast<void>(address);
#endif
}

#endif  // DATAPAIRS_TABLE_COMPILER_H_
