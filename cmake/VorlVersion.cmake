# The version header: the project version and the source revision it was configured from.
find_package(Git QUIET)
set(VORL_SOURCE_REVISION "unknown")
if(GIT_FOUND AND EXISTS ${PROJECT_SOURCE_DIR}/.git)
  execute_process(COMMAND ${GIT_EXECUTABLE} rev-parse --short HEAD
    WORKING_DIRECTORY ${PROJECT_SOURCE_DIR} OUTPUT_VARIABLE revision
    OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET RESULT_VARIABLE result)
  if(result EQUAL 0 AND revision)
    set(VORL_SOURCE_REVISION ${revision})
  endif()
endif()
set(VORL_GENERATED_DIR ${PROJECT_BINARY_DIR}/generated)
configure_file(${CMAKE_CURRENT_LIST_DIR}/templates/version.h.in ${VORL_GENERATED_DIR}/vorl/version.h @ONLY)
