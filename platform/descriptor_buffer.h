#ifndef DATAPAIRS_PLATFORM_DESCRIPTOR_BUFFER_H_
#define DATAPAIRS_PLATFORM_DESCRIPTOR_BUFFER_H_

#include <cstddef>
#include <streambuf>

// Stream buffers straight over a descriptor of the operating system, so that a
// stream's bytes reach the system with no layer in between and the system's
// reason for a failure is kept. Each keeps the first error it meets: from then
// on an output buffer writes nothing more and fails every flush, and an input
// buffer reads as ended.

// Holds written bytes until a flush (or until it is full), then hands them to
// the descriptor in one write.
class descriptor_output_buffer : public std::streambuf {
 public:
  explicit descriptor_output_buffer(int descriptor);
  descriptor_output_buffer(const descriptor_output_buffer&) = delete;
  descriptor_output_buffer& operator=(const descriptor_output_buffer&) = delete;

  // The error of the first write that failed, or 0.
  int error() const { return error_; }

 protected:
  int_type overflow(int_type c) override;
  std::streamsize xsputn(const char* data, std::streamsize size) override;
  int sync() override;

 private:
  bool write_out(const char* data, std::size_t size);
  bool empty_buffer();

  static constexpr std::size_t capacity = 4096;
  int descriptor_;
  int error_ = 0;
  char buffer_[capacity];
};

// Reads from the descriptor what it has, up to a block at a time, whenever its
// bytes run out.
class descriptor_input_buffer : public std::streambuf {
 public:
  explicit descriptor_input_buffer(int descriptor);
  descriptor_input_buffer(const descriptor_input_buffer&) = delete;
  descriptor_input_buffer& operator=(const descriptor_input_buffer&) = delete;

  // The error of the read that failed, or 0.
  int error() const { return error_; }

 protected:
  int_type underflow() override;

 private:
  static constexpr std::size_t capacity = std::size_t{64} * 1024;
  int descriptor_;
  int error_ = 0;
  bool ended_ = false;
  char buffer_[capacity];
};

#endif  // DATAPAIRS_PLATFORM_DESCRIPTOR_BUFFER_H_
