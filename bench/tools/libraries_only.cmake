# libraries_only.cmake: links SOURCE into OUTPUT with exactly the shared libraries that EXECUTABLE
# needs, read from its dynamic section, so that the program loads what the executable loads and nothing
# of its own. Run after the executable is linked:
#   cmake -DREADELF=... -DCOMPILER=... -DEXECUTABLE=... -DSOURCE=... -DOUTPUT=... -P libraries_only.cmake
execute_process(COMMAND ${READELF} --dynamic ${EXECUTABLE} OUTPUT_VARIABLE dynamic RESULT_VARIABLE failed)
if(failed)
  message(FATAL_ERROR "${READELF} could not read ${EXECUTABLE}")
endif()
string(REGEX MATCHALL "\\(NEEDED\\)[^\n]*\\[[^]\n]*\\]" entries "${dynamic}")
set(libraries)
foreach(entry IN LISTS entries)
  string(REGEX REPLACE ".*\\[(.*)\\]" "\\1" library "${entry}")
  if(NOT library MATCHES "^ld-linux")
    list(APPEND libraries -l:${library})
  endif()
endforeach()
execute_process(COMMAND ${COMPILER} -O2 ${SOURCE} -o ${OUTPUT} -Wl,--no-as-needed ${libraries}
  RESULT_VARIABLE failed ERROR_VARIABLE errors)
if(failed)
  message(FATAL_ERROR "linking ${OUTPUT} failed: ${errors}")
endif()
