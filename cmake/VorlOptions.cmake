# Compiler settings shared by every target of the project (not by JUCE's own sources).

# ccache, when installed, compiles each unchanged source once across build folders and clean clones.
find_program(VORL_CCACHE ccache)
if(VORL_CCACHE AND NOT CMAKE_CXX_COMPILER_LAUNCHER)
  set(CMAKE_C_COMPILER_LAUNCHER ${VORL_CCACHE})
  set(CMAKE_CXX_COMPILER_LAUNCHER ${VORL_CCACHE})
endif()

add_library(vorl_options INTERFACE)
target_compile_options(vorl_options INTERFACE
  -Wall -Wextra -Wpedantic -Wshadow -Wnon-virtual-dtor -Wno-missing-field-initializers)

if(VORL_SANITIZE)
  # Sanitizers apply to everything, JUCE included, so that instrumented and plain code never mix.
  add_compile_options(-fsanitize=${VORL_SANITIZE} -fno-omit-frame-pointer -fno-sanitize-recover=all)
  add_link_options(-fsanitize=${VORL_SANITIZE})
  if(CMAKE_CXX_COMPILER_ID STREQUAL "Clang" AND VORL_SANITIZE MATCHES "undefined")
    # Methods are called through one generic function type, as the object model defines them, which
    # clang's check of the called function's type (not in GCC's) would stop at every dispatch.
    add_compile_options(-fno-sanitize=function)
  endif()
endif()
