# vorl_export_interface(<executable>): the executable exports the exported C interface and nothing
# else, so that externals loaded at run time resolve against it while the rest of it (the layers' C++,
# the toolkit, the templates) stays out of the dynamic symbol table that the loader searches and binds
# at every start. The list is made at build time by interface_symbols.cmake: each layer's C names are
# listed when that layer changes, and the names the interface headers declare are kept.
set(VORL_INTERFACE_SYMBOLS_SCRIPT ${CMAKE_CURRENT_LIST_DIR}/interface_symbols.cmake)

function(vorl_export_interface target)
  set(folder ${PROJECT_BINARY_DIR}/interface_symbols)
  set(list_file ${folder}/exported.list)
  if(NOT TARGET vorl_interface_symbols)
    set(name_files)
    foreach(layer IN LISTS VORL_LAYERS)
      set(names ${folder}/${layer}.names)
      add_custom_command(OUTPUT ${names}
        COMMAND ${CMAKE_COMMAND} -DNM=${CMAKE_NM} -DARCHIVE=$<TARGET_FILE:vorl_${layer}> -DOUTPUT=${names}
          -P ${VORL_INTERFACE_SYMBOLS_SCRIPT}
        DEPENDS vorl_${layer} ${VORL_INTERFACE_SYMBOLS_SCRIPT} VERBATIM)
      list(APPEND name_files ${names})
    endforeach()
    file(GLOB headers CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/include/vorl/*.h)
    add_custom_command(OUTPUT ${list_file}
      COMMAND ${CMAKE_COMMAND} -DCOMPILER=${CMAKE_C_COMPILER} -DINCLUDE_DIR=${PROJECT_SOURCE_DIR}/include
        "-DNAMES=${name_files}" -DOUTPUT=${list_file} -P ${VORL_INTERFACE_SYMBOLS_SCRIPT}
      DEPENDS ${name_files} ${headers} ${VORL_INTERFACE_SYMBOLS_SCRIPT}
      COMMENT "Listing the symbols of the exported interface" VERBATIM)
    add_custom_target(vorl_interface_symbols DEPENDS ${list_file})
  endif()
  add_dependencies(${target} vorl_interface_symbols)
  set_property(TARGET ${target} APPEND PROPERTY LINK_DEPENDS ${list_file})
  target_link_options(${target} PRIVATE LINKER:--export-dynamic-symbol-list=${list_file})
endfunction()
