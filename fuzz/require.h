#ifndef DATAPAIRS_FUZZ_REQUIRE_H_
#define DATAPAIRS_FUZZ_REQUIRE_H_

#include <cstdlib>
#include <iostream>

// Stops the fuzzer with a message when a property does not hold.
inline void require(bool holds, const char* property) {
  if (holds) return;
  std::cerr << "property broken: " << property << '\n';
  std::abort();
}

#endif  // DATAPAIRS_FUZZ_REQUIRE_H_
