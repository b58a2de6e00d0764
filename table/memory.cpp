#include "table/memory.h"

#include <cstdlib>

namespace {

// Room for a few exceptions at once: one takes a few hundred bytes.
constexpr std::size_t reserve_size = std::size_t{16} << 10;

void* reserve = nullptr;

// Gives the reserve back, so that the exception thrown here has room.
void give_back_the_reserve_and_throw() {
  std::free(reserve);
  reserve = nullptr;
  throw std::bad_alloc();
}

}  // namespace

bool keep_exception_reserve() {
  if (reserve == nullptr) reserve = std::malloc(reserve_size);
  std::set_new_handler(give_back_the_reserve_and_throw);
  return reserve != nullptr;
}

bool exception_reserve_held() {
  return reserve != nullptr;
}
