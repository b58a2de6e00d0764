#ifndef DATAPAIRS_TESTS_SUPPORT_VALUE_SHAPES_H_
#define DATAPAIRS_TESTS_SUPPORT_VALUE_SHAPES_H_

#include <cctype>
#include <cstddef>
#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

// The shapes of values that the ordering is tested and measured on, by name:
// the ordinary ones, and the ones crafted against its plain steps (McIlroy's
// adversary, Musser's killer; adversary.h) and against its guided steps (the
// lopsided adversary; lopsided_adversary.h).
struct value_shape {
  const char* name;
  // `count` values of this shape, the same on every call.
  std::vector<std::int32_t> (*make)(std::size_t count);
  // Whether the plain steps order it within their work budget at any count,
  // as ordinary input does. A sawtooth whose period divides the count does
  // not, and the crafted shapes are made not to.
  bool within_plain_budget;
  // The largest count worth making: McIlroy's adversary is quadratic to make.
  std::size_t most_made;
};

// Every shape, the ordinary ones first.
const std::vector<value_shape>& value_shapes();

// The shape of that name, or null.
const value_shape* shape_named(const std::string& name);

// A data file of `values`: their count, then one value a line.
std::string data_file_of(const std::vector<std::int32_t>& values);

// Lets test failures show a shape by its name.
inline void PrintTo(const value_shape& shape, std::ostream* os) {
  *os << shape.name;
}

// The shape's name as a parameterized test's (GoogleTest's TestParamInfo of
// a value_shape): letters, digits and underscores.
template <typename ParamInfo>
std::string shape_test_name(const ParamInfo& info) {
  std::string name = info.param.name;
  for (char& c : name) {
    if (std::isalnum(static_cast<unsigned char>(c)) == 0) c = '_';
  }
  return name;
}

#endif  // DATAPAIRS_TESTS_SUPPORT_VALUE_SHAPES_H_
