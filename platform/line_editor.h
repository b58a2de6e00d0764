#ifndef DATAPAIRS_PLATFORM_LINE_EDITOR_H_
#define DATAPAIRS_PLATFORM_LINE_EDITOR_H_

#include <cstddef>
#include <memory>
#include <string_view>

#include "io/byte_io.h"

// Standard input a line at a time through a line editor, as a person at a
// terminal expects of a prompt: the cursor keys move within the line, the
// Emacs keys edit it, up and down recall the lines typed earlier in this run
// (kept for the run only), and Ctrl-R searches them back. The editor draws the
// prompt and the line, and draws them again after a stop or when the window
// changes size. A line gives the same bytes as the terminal would have given
// without the editor, its line end included; Ctrl-D on an empty line is the
// end of the input.
class line_editor {
 public:
  virtual ~line_editor() = default;
  // Reads at most `capacity` (at least 1) bytes of the lines typed into
  // `buffer`, as byte_source::read_some does. Where the line before has been
  // given whole, it waits for the next, drawing `prompt` before it, where the
  // screen's line holds nothing else yet; else it gives more of that line.
  virtual read_outcome read_some(std::string_view prompt, char* buffer, std::size_t capacity) = 0;
};

// Null where the program reads standard input plainly: standard input or
// standard output is not a terminal, the terminal is unknown or "dumb" (TERM),
// the editor cannot take it, or the platform's console edits lines itself
// (Windows).
std::unique_ptr<line_editor> open_line_editor();

#endif  // DATAPAIRS_PLATFORM_LINE_EDITOR_H_
