#include <cstdlib>
#include <iostream>

#include "platform/pause.h"

// The command processor's own "pause" writes its prompt and waits for a key on
// the console; what the program wrote must be out before it does.
void pause_console() {
  std::cout.flush();
  static_cast<void>(std::system("pause"));
}
