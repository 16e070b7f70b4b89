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

# How much debug information the build type's -g gives. "lines" (the default) keeps the line tables
# that backtraces, sanitizer reports and profilers read, at three quarters of the compile time and a
# fraction of the link time and disk of "full" (-g), which a session in the debugger wants; "none" drops
# it. Build types without -g (Release, MinSizeRel) stay without. `make ... DEBUG_INFO=full` sets it.
set(VORL_DEBUG_INFO lines CACHE STRING "Debug information of the build types that have it: lines, full or none")
set_property(CACHE VORL_DEBUG_INFO PROPERTY STRINGS lines full none)
if(VORL_DEBUG_INFO STREQUAL "lines")
  set(vorl_debug_flag -g1)
elseif(VORL_DEBUG_INFO STREQUAL "full")
  set(vorl_debug_flag -g)
elseif(VORL_DEBUG_INFO STREQUAL "none")
  set(vorl_debug_flag -g0)
else()
  message(FATAL_ERROR "VORL_DEBUG_INFO is lines, full or none, not \"${VORL_DEBUG_INFO}\"")
endif()
foreach(language C CXX)
  foreach(config DEBUG RELWITHDEBINFO)
    string(REGEX REPLACE "(^| )-g[0-3]?( |$)" "\\1${vorl_debug_flag}\\2"
      CMAKE_${language}_FLAGS_${config} "${CMAKE_${language}_FLAGS_${config}}")
  endforeach()
endforeach()

# lld links the test programs, each holding the layers it tests, several times faster than the default
# linker (scripts/install-deps installs it); without it the default linker does.
include(CheckLinkerFlag)
check_linker_flag(CXX -fuse-ld=lld VORL_HAVE_LLD)
if(VORL_HAVE_LLD)
  add_link_options(-fuse-ld=lld)
endif()
