# Every target of ours builds with strict warnings, treated as errors.
add_library(tavrimon_warnings INTERFACE)
target_compile_options(tavrimon_warnings INTERFACE
  -Wall -Wextra -Wpedantic -Wshadow -Wconversion -Wsign-conversion
  -Wnon-virtual-dtor -Wold-style-cast -Wcast-align -Woverloaded-virtual
  -Wdouble-promotion -Wimplicit-fallthrough -Werror)
# GCC 12 reports false -Wrestrict overlaps inside std::string at -O2 and above
# (GCC bug 105329); the warning is off for GCC. -Wnull-dereference is not used
# for the same reason: at -O3 it reports paths inside libstdc++'s streams.
if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
  target_compile_options(tavrimon_warnings INTERFACE -Wno-restrict)
endif()
