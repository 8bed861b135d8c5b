# Optional instrumented builds, applied to every target.
if(TAVRIMON_SANITIZE AND TAVRIMON_TSAN)
  message(FATAL_ERROR "TAVRIMON_SANITIZE and TAVRIMON_TSAN cannot be combined")
endif()
if(TAVRIMON_SANITIZE)
  add_compile_options(-fsanitize=address,undefined -fno-sanitize-recover=all -fno-omit-frame-pointer)
  add_link_options(-fsanitize=address,undefined)
endif()
if(TAVRIMON_TSAN)
  add_compile_options(-fsanitize=thread -fno-omit-frame-pointer)
  add_link_options(-fsanitize=thread)
endif()
# The libFuzzer build: every library with coverage for the fuzzer and with
# its sanitizers, so that the fuzz targets link the project's own libraries
# (libstdc++'s assertions check every subscript, which AddressSanitizer
# cannot see inside an object).
if(TAVRIMON_FUZZ)
  if(TAVRIMON_SANITIZE OR TAVRIMON_TSAN)
    message(FATAL_ERROR "TAVRIMON_FUZZ brings its own sanitizers; leave TAVRIMON_SANITIZE and TAVRIMON_TSAN off")
  endif()
  add_compile_options(-fsanitize=fuzzer-no-link,address,undefined -fno-sanitize-recover=all
                      -fno-omit-frame-pointer)
  add_compile_definitions(_GLIBCXX_ASSERTIONS)
  add_link_options(-fsanitize=address,undefined)
endif()
