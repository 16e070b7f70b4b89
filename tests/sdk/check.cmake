# check.cmake: installs the build into a fresh prefix, then configures, builds and runs the outside
# project beside this file against that prefix, runs its programs and the installed application on its
# external's patcher, and compares what they print. Run by CTest as
#   cmake -DBUILD_DIR=... -DWORK_DIR=... -DGENERATOR=... -DC_COMPILER=... -DCXX_COMPILER=...
#         -DBUILD_TYPE=... -DSANITIZE=... -P check.cmake
# The prefix and the outside build are made anew under WORK_DIR on every run.
foreach(variable BUILD_DIR WORK_DIR GENERATOR C_COMPILER CXX_COMPILER BUILD_TYPE)
  if(NOT DEFINED ${variable})
    message(FATAL_ERROR "check.cmake needs -D${variable}=...")
  endif()
endforeach()

function(run_step what)
  execute_process(COMMAND ${ARGN} RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE output)
  if(NOT result EQUAL 0)
    message(FATAL_ERROR "${what} failed (${result}):\n${output}")
  endif()
  set(step_output "${output}" PARENT_SCOPE)
endfunction()

set(prefix ${WORK_DIR}/prefix)
set(outside_build ${WORK_DIR}/build)
file(REMOVE_RECURSE ${WORK_DIR})

run_step("installing into ${prefix}" ${CMAKE_COMMAND} --install ${BUILD_DIR} --prefix ${prefix})

# Instrumented libraries need the same instrumentation in the program that links them.
set(flags "")
if(SANITIZE)
  set(flags "-fsanitize=${SANITIZE} -fno-omit-frame-pointer")
endif()
run_step("configuring the outside project" ${CMAKE_COMMAND} -S ${CMAKE_CURRENT_LIST_DIR} -B ${outside_build}
  -G ${GENERATOR} -DCMAKE_BUILD_TYPE=${BUILD_TYPE} -DCMAKE_PREFIX_PATH=${prefix}
  -DCMAKE_C_COMPILER=${C_COMPILER} -DCMAKE_CXX_COMPILER=${CXX_COMPILER}
  "-DCMAKE_C_FLAGS=${flags}" "-DCMAKE_EXE_LINKER_FLAGS=${flags}")
run_step("building the outside project" ${CMAKE_COMMAND} --build ${outside_build})
# Each program and the lines it must print, whole.
set(programs sdk_plus sdk_draw)
set(sdk_plus_expected "sum 15\nsum 99\nreceived 2\n")
set(sdk_draw_expected "inside 0 0 1 1\noutside 1 1 1 1\ntext measured yes\ntext inked before no\ntext inked after yes\n")
foreach(program IN LISTS programs)
  run_step("running ${program}" ${outside_build}/${program})
  if(NOT step_output STREQUAL ${program}_expected)
    message(FATAL_ERROR "${program} printed:\n${step_output}\ninstead of:\n${${program}_expected}")
  endif()
endforeach()

# The installed application opens the patcher that makes the external, whose bang ends the application;
# the limit only keeps a broken external from holding the tests up. It keeps its settings, state and
# documents in a home of its own, so that what it writes there meets no other test. Each console line
# ends a log line "[<time> info] [<process>] <source>: <text>".
set(home ${WORK_DIR}/home)
run_step("running the installed application" ${CMAKE_COMMAND} -E env XDG_CONFIG_HOME=${home}/config
  XDG_DATA_HOME=${home}/data XDG_CACHE_HOME=${home}/cache XDG_STATE_HOME=${home}/state
  XDG_DOCUMENTS_DIR=${home}/documents
  ${prefix}/bin/vorl --log info ${outside_build}/patchers/sdk_load.vorlpat TIMEOUT 120)
foreach(line "inner: bang" "sdk.load: loaded a patcher of 2 boxes")
  string(FIND "${step_output}" "] ${line}\n" found)
  if(found EQUAL -1)
    message(FATAL_ERROR "the application did not print \"${line}\":\n${step_output}")
  endif()
endforeach()
message(STATUS "the outside project built and ran against the installed SDK")
