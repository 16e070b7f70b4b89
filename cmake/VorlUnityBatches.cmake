# Unity batches: a target's sources compiled several to a translation unit (one generated source
# includes them in turn), so that the headers they share are read, and their templates instantiated,
# once a batch instead of once a source. The test programs, the benchmark programs and the layers are
# compiled so. Sources of one batch live in one translation unit: two of them must never define the same
# name, not even in anonymous namespaces or as static functions. A source that does is compiled alone,
# listed with its reason where its target is made; a source that breaks the rule unlisted fails its
# batch's compile with a line that says which fix applies (cmake/unity_batch_compile.sh).
set(VORL_UNITY_BATCH 8 CACHE STRING
  "Sources of a layer's folder or of a benchmark program compiled together in one translation unit (1: each alone)")

# vorl_unity_batches(<target> SIZE <n> ALONE <file>:<variable> [BY_FOLDER]): the target's C++ sources
# (those not marked SKIP_UNITY_BUILD_INCLUSION) in batches of n, in the order of its sources. With
# BY_FOLDER a batch holds sources of one folder only, so that a source added to a folder changes the
# batches of that folder alone. The objects of the batches are linked in the order of their sources too
# (static objects are made in that order, and tests register and run whole in the order of their files,
# as they did compiled one by one): CMake links the batch files it makes in the reverse order of their
# names, so that the first batch is named last. ALONE names the list of the sources that compile alone,
# for the message of a batch that fails on a name defined twice. n below 2 leaves every source alone.
function(vorl_unity_batches target)
  cmake_parse_arguments(ARG "BY_FOLDER" "SIZE;ALONE" "" ${ARGN})
  if(ARG_SIZE LESS 2)
    return()
  endif()
  get_target_property(sources ${target} SOURCES)
  set(batched)
  foreach(source IN LISTS sources)
    get_source_file_property(alone ${source} SKIP_UNITY_BUILD_INCLUSION)
    if(source MATCHES "\\.cpp$" AND NOT alone)
      list(APPEND batched ${source})
    endif()
  endforeach()
  # The batches in order, each named by its folder (with BY_FOLDER) and its number within the target.
  set(batch_folders)
  set(batch_of_source)
  set(folder "")
  set(filled ${ARG_SIZE})
  set(count 0)
  foreach(source IN LISTS batched)
    set(source_folder "")
    if(ARG_BY_FOLDER)
      get_filename_component(source_folder ${source} DIRECTORY)
      file(RELATIVE_PATH source_folder ${CMAKE_CURRENT_SOURCE_DIR} ${source_folder})
      string(MAKE_C_IDENTIFIER "${source_folder}" source_folder)
    endif()
    if(filled EQUAL ARG_SIZE OR NOT source_folder STREQUAL folder)
      math(EXPR count "${count} + 1")
      set(filled 0)
      set(folder "${source_folder}")
      list(APPEND batch_folders "_${folder}")
    endif()
    math(EXPR filled "${filled} + 1")
    list(APPEND batch_of_source ${count})
  endforeach()
  set(position 0)
  foreach(source IN LISTS batched)
    list(GET batch_of_source ${position} batch)
    math(EXPR index "${batch} - 1")
    list(GET batch_folders ${index} batch_folder)
    if(batch_folder STREQUAL "_")
      set(batch_folder "")
    endif()
    math(EXPR name "${count} + 1 - ${batch}")
    string(LENGTH "${name}" digits)
    while(digits LESS 3)
      string(PREPEND name 0)
      math(EXPR digits "${digits} + 1")
    endwhile()
    set_source_files_properties(${source} TARGET_DIRECTORY ${target} PROPERTIES UNITY_GROUP batch${name}${batch_folder})
    math(EXPR position "${position} + 1")
  endforeach()
  # The build's own launcher (ccache) follows "--" only when there is one: an empty word there would be
  # run as the compile command.
  set(launcher "${PROJECT_SOURCE_DIR}/cmake/unity_batch_compile.sh" "${ARG_ALONE}" --)
  list(APPEND launcher ${CMAKE_CXX_COMPILER_LAUNCHER})
  set_target_properties(${target} PROPERTIES UNITY_BUILD ON UNITY_BUILD_MODE GROUP CXX_COMPILER_LAUNCHER "${launcher}")
endfunction()
