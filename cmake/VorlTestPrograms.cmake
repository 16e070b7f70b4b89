# How the tests' own code is compiled, applied to the targets the including folder has made so far:
# the test programs (vorl_tests_*) and their support libraries (vorl_test_support*). Compiling the
# tests took two thirds of a clean build; they compile at -O1 rather than the build type's -O2 (the
# layers they test keep the build type's level).

get_property(vorl_test_targets DIRECTORY PROPERTY BUILDSYSTEM_TARGETS)
foreach(target IN LISTS vorl_test_targets)
  if(NOT target MATCHES "^vorl_test(s_|_support)")
    continue()
  endif()
  target_compile_options(${target} PRIVATE $<$<AND:$<COMPILE_LANGUAGE:CXX>,$<CONFIG:Release,RelWithDebInfo>>:-O1>)
endforeach()
