# Warnings ride on an interface target, so that each target opts in and
# nothing leaks into the flags of other projects; the sanitizers, when
# asked for, apply to everything built.
add_library(quiz_warnings INTERFACE)
target_compile_options(quiz_warnings INTERFACE
  -Wall -Wextra -Wpedantic -Wshadow -Wconversion -Wsign-conversion
  -Wnon-virtual-dtor -Wold-style-cast -Woverloaded-virtual
  # GCC 12 at -O3 flags std::string concatenation with a bogus overlap
  # (GCC bug 105329).
  $<$<AND:$<CXX_COMPILER_ID:GNU>,$<VERSION_GREATER_EQUAL:$<CXX_COMPILER_VERSION>,12>>:-Wno-restrict>)

if(QUIZ_SANITIZE)
  add_compile_options(-fsanitize=address,undefined -fno-sanitize-recover=all
                      -fno-omit-frame-pointer)
  add_link_options(-fsanitize=address,undefined)
endif()
