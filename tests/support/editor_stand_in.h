#ifndef DATAPAIRS_TESTS_SUPPORT_EDITOR_STAND_IN_H_
#define DATAPAIRS_TESTS_SUPPORT_EDITOR_STAND_IN_H_

#include <string>
#include <vector>

#include "platform/line_editor.h"
#include "tests/support/io_doubles.h"

// A line editor that gives the bytes of a string as string_source does, and
// keeps the prompt it was given before each read.
class editor_stand_in : public line_editor {
 public:
  explicit editor_stand_in(std::string text, std::size_t piece = SIZE_MAX)
      : source_(std::move(text), piece) {}

  read_outcome read_some(char* buffer, std::size_t capacity) override {
    return source_.read_some(buffer, capacity);
  }
  void set_prompt(std::string prompt) override { prompts.push_back(std::move(prompt)); }

  std::vector<std::string> prompts;

 private:
  string_source source_;
};

#endif  // DATAPAIRS_TESTS_SUPPORT_EDITOR_STAND_IN_H_
