# vorl_add_layer(<name> DIR <folder> [EXCLUDE <folders or files...>] DEPENDS <targets...>
#                [PRIVATE_DEPENDS <targets...>]): the static library vorl_<name> of one layer, built from
# every source under the folder. Headers of a layer are included as "<layer>/<path>.h" from src/;
# the exported C interface is under include/vorl. The layer must be in VORL_LAYERS, and the layers it
# links must come before it there. With the tests, the same objects also make the shared library
# vorl_<name>_shared (see vorl_add_shared_twin).
function(vorl_add_layer name)
  cmake_parse_arguments(ARG "" "DIR" "EXCLUDE;DEPENDS;PRIVATE_DEPENDS" ${ARGN})
  list(FIND VORL_LAYERS ${name} position)
  if(position EQUAL -1)
    message(FATAL_ERROR "vorl_add_layer: ${name} is not in VORL_LAYERS")
  endif()
  foreach(dependency IN LISTS ARG_DEPENDS ARG_PRIVATE_DEPENDS)
    if(dependency MATCHES "^vorl_(.+)$")
      list(FIND VORL_LAYERS ${CMAKE_MATCH_1} dependency_position)
      if(dependency_position GREATER_EQUAL position)
        message(FATAL_ERROR "vorl_add_layer: ${name} links ${dependency}, which is not a layer below it")
      endif()
    endif()
  endforeach()
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${ARG_DIR}/*.cpp ${ARG_DIR}/*.c)
  foreach(excluded IN LISTS ARG_EXCLUDE)
    list(FILTER sources EXCLUDE REGEX "^${excluded}(/|$)")
  endforeach()
  add_library(vorl_${name} STATIC ${sources})
  target_include_directories(vorl_${name} PUBLIC
    $<BUILD_INTERFACE:${PROJECT_SOURCE_DIR}/include>
    $<BUILD_INTERFACE:${PROJECT_SOURCE_DIR}/src>
    $<BUILD_INTERFACE:${VORL_GENERATED_DIR}>
    $<INSTALL_INTERFACE:include>)
  target_link_libraries(vorl_${name} PUBLIC ${ARG_DEPENDS} PRIVATE $<BUILD_INTERFACE:vorl_options> ${ARG_PRIVATE_DEPENDS})
  set_target_properties(vorl_${name} PROPERTIES EXPORT_NAME ${name})
  if(VORL_BUILD_TESTS)
    vorl_add_shared_twin(vorl_${name} PUBLIC ${ARG_DEPENDS} PRIVATE ${ARG_PRIVATE_DEPENDS})
    target_include_directories(vorl_${name}_shared INTERFACE
      ${PROJECT_SOURCE_DIR}/include ${PROJECT_SOURCE_DIR}/src ${VORL_GENERATED_DIR})
  endif()
endfunction()

# vorl_add_shared_twin(<static library> PUBLIC <targets...> PRIVATE <targets...>): the shared library
# <static library>_shared, linked from the static library's own objects (nothing is compiled twice), for
# the test programs. Each test program linked statically held a copy of every layer below it, 10 to 58 MB
# apiece and some 6 GB for the tests together, and every change in a layer linked all of them again;
# linked against the shared libraries, a program holds its tests alone. The application, the benchmarks
# and the fuzz targets keep linking the static libraries. The targets it links are those of the static
# library, each library of ours taken as its own shared twin, so that no object is in a program twice;
# as a static library hands its private libraries on to the programs that link it (whose tests call some
# of them too), so does its twin.
function(vorl_add_shared_twin library)
  cmake_parse_arguments(ARG "" "" "PUBLIC;PRIVATE" ${ARGN})
  foreach(scope PUBLIC PRIVATE)
    set(twins_${scope})
    foreach(dependency IN LISTS ARG_${scope})
      if(TARGET ${dependency}_shared)
        list(APPEND twins_${scope} ${dependency}_shared)
      else()
        list(APPEND twins_${scope} ${dependency})
      endif()
    endforeach()
  endforeach()
  add_library(${library}_shared SHARED $<TARGET_OBJECTS:${library}>)
  target_link_libraries(${library}_shared PUBLIC ${twins_PUBLIC} PRIVATE ${twins_PRIVATE})
  foreach(dependency IN LISTS twins_PRIVATE)
    target_link_libraries(${library}_shared INTERFACE $<LINK_ONLY:${dependency}>)
  endforeach()
  set_target_properties(${library}_shared PROPERTIES LIBRARY_OUTPUT_DIRECTORY ${PROJECT_BINARY_DIR}/lib)
  # A library's calls to its own functions are bound when it is linked, not looked up by name when a test
  # process first makes each of them: that took a sixth of a short test's time.
  target_link_options(${library}_shared PRIVATE LINKER:-Bsymbolic-functions)
endfunction()
