# interface_symbols.cmake: makes the list of symbols the executable exports: the functions and variables
# that the exported C interface (include/vorl) declares and the layer libraries define, in the form the
# linker reads with --export-dynamic-symbol-list. Externals resolve their calls against exactly these;
# everything else in the executable stays local, so that the dynamic loader neither hashes it nor binds
# to it at every start. Two steps, run at build time:
#   cmake -DNM=<nm> -DARCHIVE=<layer library> -DOUTPUT=<names> -P interface_symbols.cmake
# writes the global symbols with C linkage that one layer defines (C++ names are mangled, so never
# match), one a line; a layer is listed again only when it changes;
#   cmake -DCOMPILER=<C compiler> -DINCLUDE_DIR=<include> -DNAMES=<the layers' name files>
#         -DOUTPUT=<list> -P interface_symbols.cmake
# keeps those of the names that the interface headers declare. The headers are read through the
# preprocessor, so that declarations made by macros count and comments do not, and only its text from
# include/vorl is kept: a name is exported when it is a token of that text.
cmake_minimum_required(VERSION 3.22)

function(run_or_fail what output_variable)
  execute_process(COMMAND ${ARGN} RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE errors)
  if(NOT result EQUAL 0)
    message(FATAL_ERROR "${what} failed (${result}):\n${errors}")
  endif()
  set(${output_variable} "${output}" PARENT_SCOPE)
endfunction()

# Writes text to the file only when it differs, so that what depends on the file is not made again.
function(write_if_changed file text)
  file(WRITE ${file}.new "${text}")
  file(COPY_FILE ${file}.new ${file} ONLY_IF_DIFFERENT)
  file(REMOVE ${file}.new)
endfunction()

if(DEFINED ARCHIVE)
  # nm -P prints "name type value size" for each symbol, and a line "archive[member]:" before each member.
  run_or_fail("listing the symbols of ${ARCHIVE}" symbols ${NM} -g -P --defined-only ${ARCHIVE})
  string(REGEX MATCHALL "\n[A-Za-z_][A-Za-z0-9_]* [A-Za-z] " lines "\n${symbols}")
  string(REGEX REPLACE "\n([A-Za-z0-9_]+) [A-Za-z] " "\\1" names "${lines}")
  list(FILTER names EXCLUDE REGEX "^_Z")
  list(REMOVE_DUPLICATES names)
  list(JOIN names "\n" text)
  write_if_changed(${OUTPUT} "${text}\n")
  return()
endif()

foreach(variable COMPILER INCLUDE_DIR NAMES OUTPUT)
  if(NOT DEFINED ${variable})
    message(FATAL_ERROR "interface_symbols.cmake needs -D${variable}=...")
  endif()
endforeach()

# Every header of the interface, preprocessed as an external's C source would see them.
file(GLOB headers RELATIVE ${INCLUDE_DIR} ${INCLUDE_DIR}/vorl/*.h)
list(SORT headers)
set(source "")
foreach(header IN LISTS headers)
  string(APPEND source "#include \"${header}\"\n")
endforeach()
set(every_header ${OUTPUT}.c)
file(WRITE ${every_header} "${source}")
run_or_fail("preprocessing the interface headers" preprocessed ${COMPILER} -E -I${INCLUDE_DIR} ${every_header})
file(REMOVE ${every_header})

# The text splits at the preprocessor's line markers (# <line> "<file>"), each piece beginning with the
# name of the file its text comes from. Characters that would split or group a CMake list go first.
string(REGEX REPLACE "[][;\\\\]" " " preprocessed "${preprocessed}")
string(REGEX REPLACE "\n# [0-9]+ \"" ";" pieces "\n${preprocessed}")
list(FILTER pieces INCLUDE REGEX "^[^\"\n]*/include/vorl/[^\"\n]*\"")
string(REGEX MATCHALL "[A-Za-z_][A-Za-z0-9_]*" tokens "${pieces}")
list(REMOVE_DUPLICATES tokens)
foreach(token IN LISTS tokens)
  set(declared_${token} TRUE)
endforeach()

set(exported "")
foreach(names_file IN LISTS NAMES)
  file(STRINGS ${names_file} names)
  foreach(name IN LISTS names)
    if(declared_${name})
      list(APPEND exported ${name})
    endif()
  endforeach()
endforeach()
list(REMOVE_DUPLICATES exported)
list(SORT exported)
if(NOT exported)
  message(FATAL_ERROR "no symbol of the interface found in the layer libraries")
endif()
list(JOIN exported ";\n  " body)
write_if_changed(${OUTPUT} "{\n  ${body};\n};\n")
