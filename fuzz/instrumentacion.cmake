# The instrumented build: the libFuzzer targets of fuzz/ with AddressSanitizer and
# UndefinedBehaviorSanitizer over the whole tree. Included by the top-level CMakeLists before any
# library is defined, so every object carries the same instrumentation.
option(DORVALIS_FUZZ "Build the libFuzzer targets of fuzz/ and everything with the sanitizers (clang only)" OFF)

if(DORVALIS_FUZZ)
  if(NOT CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
    message(FATAL_ERROR "DORVALIS_FUZZ needs clang (for example -DCMAKE_CXX_COMPILER=clang++-14)")
  endif()
  # Any report ends the process, so a test or a fuzz run cannot pass over one. An implicit
  # narrowing that loses the value is reported too: a 16-bit count must overflow, never wrap.
  set(dorvalis_sanitizers -fsanitize=address,undefined -fno-sanitize-recover=all)
  if(CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
    list(APPEND dorvalis_sanitizers -fsanitize=implicit-integer-truncation)
  endif()
  add_compile_options(${dorvalis_sanitizers} -fno-omit-frame-pointer)
  add_link_options(${dorvalis_sanitizers})
  # Coverage for the fuzzers in every library; only the fuzz targets link the fuzzer's main.
  add_compile_options(-fsanitize=fuzzer-no-link)
endif()
