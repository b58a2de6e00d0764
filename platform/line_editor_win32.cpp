#include "platform/line_editor.h"

// The Windows console edits and recalls lines for every program that reads
// them (the arrow keys, F7's list), so standard input is read plainly.
std::unique_ptr<line_editor> open_line_editor() {
  return nullptr;
}
