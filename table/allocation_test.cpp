/*
 * Checks that the try_ functions for vectors answer false when storage cannot be had and leave the
 * vector's size as it was. The vectors take their memory from an allocator with a switch that the
 * test throws once they hold elements. Requests past max_size() reach the other failure, the
 * std::length_error a vector throws before asking its allocator.
 */
#include "table/allocation.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <memory>
#include <new>
#include <vector>

namespace {

// Gives memory until told to refuse it.
template <typename T>
struct refusing_allocator {
  using value_type = T;
  refusing_allocator() = default;
  template <typename U>
  explicit refusing_allocator(const refusing_allocator<U>& other) : refuse(other.refuse) {}
  T* allocate(std::size_t count) {
    if (*refuse) throw std::bad_alloc();
    return std::allocator<T>().allocate(count);
  }
  void deallocate(T* elements, std::size_t count) {
    std::allocator<T>().deallocate(elements, count);
  }
  bool operator==(const refusing_allocator& other) const { return refuse == other.refuse; }
  bool operator!=(const refusing_allocator& other) const { return refuse != other.refuse; }
  // Shared by all copies, so writing through the copy that get_allocator() returns also reaches
  // the vector's own allocator.
  std::shared_ptr<bool> refuse = std::make_shared<bool>(false);
};

TEST(TryReserve, SaysNoWhereTheMemoryIsRefused) {
  std::vector<std::int32_t, refusing_allocator<std::int32_t>> elements(2, 1);
  EXPECT_TRUE(try_reserve(elements, 1000));
  EXPECT_GE(elements.capacity(), 1002U);
  EXPECT_FALSE(try_reserve(elements, elements.max_size()));  // more than a vector can hold
  *elements.get_allocator().refuse = true;
  // Asks for 2 + 2000 places, past the 1002 reserved above; a request within the capacity would
  // succeed without any allocation.
  EXPECT_FALSE(try_reserve(elements, 2000));
  EXPECT_EQ(elements.size(), 2U);
}

TEST(TryResize, SaysNoWhereTheMemoryIsRefused) {
  std::vector<std::int32_t, refusing_allocator<std::int32_t>> elements(2, 1);
  EXPECT_TRUE(try_resize(elements, 5));
  EXPECT_EQ(elements.size(), 5U);
  EXPECT_EQ(elements.back(), 0);
  EXPECT_FALSE(try_resize(elements, elements.max_size() + 1));
  *elements.get_allocator().refuse = true;
  EXPECT_FALSE(try_resize(elements, 1000));
  EXPECT_EQ(elements.size(), 5U);
}

TEST(TryAppend, SaysNoWhereTheVectorCannotGrow) {
  std::vector<std::int32_t, refusing_allocator<std::int32_t>> elements;
  EXPECT_TRUE(try_append(elements, 7));
  *elements.get_allocator().refuse = true;
  // An append allocates only when size equals capacity, so these succeed although memory is
  // already refused.
  while (elements.size() < elements.capacity())
    ASSERT_TRUE(try_append(elements, 8));
  const std::size_t size = elements.size();
  EXPECT_FALSE(try_append(elements, 9));
  EXPECT_EQ(elements.size(), size);
}

}  // namespace
