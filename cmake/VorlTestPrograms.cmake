# How the tests' own code is compiled, applied to the targets the including folder has made so far:
# the test programs (vorl_tests_*), their support, mains and shared fixtures (vorl_test_support_*,
# vorl_test_main_*, vorl_test_fixtures_*). Compiling the tests was half of a clean build. They compile
# without optimisation (-O0; the layers they test keep the build type's level), the test programs share
# one precompiled header of GoogleTest and the standard headers most of them include, and each program
# compiles its sources in unity batches of VORL_TEST_UNITY_BATCH (one translation unit includes that
# many of them), so that the header, the project's headers and GoogleTest's templates are read and
# instantiated once a batch rather than once a source (cmake/VorlUnityBatches.cmake). Sources of one
# program are therefore written to live in one translation unit: no two of them define the same name
# differently, even inside an anonymous namespace. A source that cannot is listed in
# VORL_TEST_SOURCES_ALONE (tests/CMakeLists.txt) and compiles by itself. VORL_TEST_UNITY_BATCH=1 turns
# the batches off.
set(VORL_TEST_UNITY_BATCH 8 CACHE STRING "Test sources compiled together in one translation unit (1: each alone)")

# GCC takes a precompiled header only from a compilation with the same flags (a differing -O level can
# even crash it), so its owner is a test program itself, made here only to carry it: built as every
# test program is, it gets whatever flags they get (sanitizers, position-independent executables).
# The test programs of the layers whose sources mostly include the toolkit (VORL_TOOLKIT_LAYERS) take a
# second one that holds the toolkit's headers too.
set(vorl_test_precompiled_headers
  <gtest/gtest.h> <algorithm> <atomic> <chrono> <cmath> <cstdarg> <cstdint> <cstdio> <cstdlib>
  <cstring> <filesystem> <fstream> <functional> <map> <mutex> <optional> <set> <span> <string>
  <thread> <unordered_map> <unordered_set> <vector>)
set(vorl_test_pch_owner_source ${CMAKE_CURRENT_BINARY_DIR}/vorl_test_pch_owner.cpp)
file(CONFIGURE OUTPUT ${vorl_test_pch_owner_source} CONTENT "int main() { return 0; }\n")
add_executable(vorl_test_pch_owner ${vorl_test_pch_owner_source})
target_link_libraries(vorl_test_pch_owner PRIVATE GTest::gtest GTest::gmock vorl_options)
target_precompile_headers(vorl_test_pch_owner PRIVATE ${vorl_test_precompiled_headers})
add_executable(vorl_test_pch_owner_toolkit ${vorl_test_pch_owner_source})
target_link_libraries(vorl_test_pch_owner_toolkit PRIVATE GTest::gtest GTest::gmock vorl_juce_shared vorl_options)
target_precompile_headers(vorl_test_pch_owner_toolkit PRIVATE ${vorl_test_precompiled_headers}
  ${VORL_TOOLKIT_HEADERS})
list(JOIN VORL_TOOLKIT_LAYERS "|" toolkit_layers)

get_property(vorl_test_targets DIRECTORY PROPERTY BUILDSYSTEM_TARGETS)
foreach(target IN LISTS vorl_test_targets)
  if(NOT target MATCHES "^vorl_test(s_|_support_|_main_|_fixtures_|_pch_owner)")
    continue()
  endif()
  get_target_property(type ${target} TYPE)
  if(type STREQUAL "INTERFACE_LIBRARY")
    continue()
  endif()
  target_compile_options(${target} PRIVATE $<$<AND:$<COMPILE_LANGUAGE:CXX>,$<CONFIG:Release,RelWithDebInfo>>:-O0>)
  if(type STREQUAL "EXECUTABLE" AND NOT target MATCHES "^vorl_test_pch_owner")
    if(target MATCHES "^vorl_tests_(${toolkit_layers})(_|$)")
      target_precompile_headers(${target} REUSE_FROM vorl_test_pch_owner_toolkit)
    else()
      target_precompile_headers(${target} REUSE_FROM vorl_test_pch_owner)
    endif()
    vorl_skip_unfit_precompiled_sources(${target})
    vorl_unity_batches(${target} SIZE ${VORL_TEST_UNITY_BATCH} ALONE tests/CMakeLists.txt:VORL_TEST_SOURCES_ALONE)
    # Read from a precompiled header, the standard headers are no longer system headers to GCC 12, which
    # then reports its false positives of the bounds and overflow checks inside std::string's inlined
    # copies (the same sources compile without a warning when they include the headers themselves).
    if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
      target_compile_options(${target} PRIVATE
        "$<$<COMPILE_LANGUAGE:CXX>:-Wno-array-bounds;-Wno-stringop-overflow;-Wno-stringop-overread>")
    endif()
  endif()
endforeach()
