#ifndef DATAPAIRS_PLATFORM_SYSTEM_IO_POSIX_H_
#define DATAPAIRS_PLATFORM_SYSTEM_IO_POSIX_H_

#include "io/byte_io.h"

// What to do after a call on `descriptor` failed with `error`: 0 to make it
// again, or the error that ends the reading or writing. An interrupted call is
// made again; a descriptor in non-blocking mode (set by another program that
// shares it) is waited on until it is `ready` (POLLIN, POLLOUT), so that
// nothing is lost.
io_error after_failure(int descriptor, io_error error, short ready);

#endif  // DATAPAIRS_PLATFORM_SYSTEM_IO_POSIX_H_
