# vorl_add_layer(<name> DIR <folder> [EXCLUDE <folders or files...>] DEPENDS <targets...>
#                [PRIVATE_DEPENDS <targets...>]): the static library vorl_<name> of one layer, built from
# every source under the folder. Headers of a layer are included as "<layer>/<path>.h" from src/;
# the exported C interface is under include/vorl. The layer must be in VORL_LAYERS, and the layers it
# links must come before it there.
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
endfunction()
