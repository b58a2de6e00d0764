/*
 * Forwards reads and writes to the system's descriptor calls; open_file_source ties each
 * descriptor it opens to a source.
 */
#include "platform/descriptor_io.h"

#include <memory>

#include "platform/system_io.h"

descriptor_source::~descriptor_source() {
  if (owner_ == ownership::owned) close_descriptor(descriptor_);
}

read_outcome descriptor_source::read_some(char* buffer, std::size_t capacity) {
  return read_descriptor(descriptor_, buffer, capacity);
}

io_error descriptor_sink::write_all(const char* data, std::size_t size) {
  return write_descriptor(descriptor_, data, size);
}

opened_source open_file_source(const char* name) {
  opened_source opened;
  int descriptor;
  opened.error = open_for_reading(name, descriptor);
  // A failed open returns the reason alone, with a null source and size 0.
  if (opened.error != 0) return opened;
  opened.size = regular_file_size(descriptor);
  // From here on the source's destructor closes the descriptor.
  opened.source =
      std::make_unique<descriptor_source>(descriptor, descriptor_source::ownership::owned);
  return opened;
}
