#ifndef DATAPAIRS_TESTS_SUPPORT_EDITOR_STAND_IN_H_
#define DATAPAIRS_TESTS_SUPPORT_EDITOR_STAND_IN_H_

#include <string>
#include <vector>

#include "platform/line_editor.h"
#include "tests/support/io_doubles.h"

// A line editor that gives the bytes of a string as string_source does, and
// keeps the prompt each read was given.
class editor_stand_in : public line_editor {
 public:
  explicit editor_stand_in(std::string text, std::size_t piece = SIZE_MAX)
      : source_(std::move(text), piece) {}

  read_outcome read_some(std::string_view prompt, char* buffer, std::size_t capacity) override {
    prompts.emplace_back(prompt);
    return source_.read_some(buffer, capacity);
  }

  std::vector<std::string> prompts;

 private:
  string_source source_;
};

#endif  // DATAPAIRS_TESTS_SUPPORT_EDITOR_STAND_IN_H_
