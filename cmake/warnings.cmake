# Every target of ours builds with strict warnings, treated as errors.
add_library(tavrimon_warnings INTERFACE)
target_compile_options(tavrimon_warnings INTERFACE
  -Wall -Wextra -Wpedantic -Wshadow -Wconversion -Wsign-conversion
  -Wnon-virtual-dtor -Wold-style-cast -Wcast-align -Woverloaded-virtual
  -Wnull-dereference -Wdouble-promotion -Wimplicit-fallthrough -Werror)
