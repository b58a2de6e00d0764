// Stands in for libedit's el_init, history_winit and el_get when preloaded
// (LD_PRELOAD): the one that DATAPAIRS_LIBEDIT_REFUSES names (el_init when
// unset) cannot make what it makes, as when memory runs out, or (el_get)
// cannot tell whether the editor edits, while the rest of libedit works.

#include <dlfcn.h>
#include <histedit.h>

#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

bool refused(const char* name) {
  const char* refuses = std::getenv("DATAPAIRS_LIBEDIT_REFUSES");
  return std::strcmp(refuses != nullptr ? refuses : "el_init", name) == 0;
}

}  // namespace

extern "C" EditLine* el_init(const char* program, FILE* in, FILE* out, FILE* err) {
  if (refused("el_init")) return nullptr;
  using make = EditLine* (*)(const char*, FILE*, FILE*, FILE*);
  return reinterpret_cast<make>(dlsym(RTLD_NEXT, "el_init"))(program, in, out, err);
}

extern "C" HistoryW* history_winit() {
  if (refused("history_winit")) return nullptr;
  using make = HistoryW* (*)();
  return reinterpret_cast<make>(dlsym(RTLD_NEXT, "history_winit"))();
}

// Every caller of the program's passes one pointer after the operation.
extern "C" int el_get(EditLine* editor, int operation, ...) {
  if (refused("el_get") && operation == EL_EDITMODE) return -1;
  std::va_list arguments;
  va_start(arguments, operation);
  void* const argument = va_arg(arguments, void*);
  va_end(arguments);
  using get = int (*)(EditLine*, int, ...);
  return reinterpret_cast<get>(dlsym(RTLD_NEXT, "el_get"))(editor, operation, argument);
}
