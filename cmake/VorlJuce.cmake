# JUCE is compiled once per build tree, inside the one static library vorl_juce; every consumer links
# that library and never a juce::juce_* module target (each of those would compile the modules again).
# The modules' system libraries are PkgConfig::JUCE_SYS (VorlLinkDependencies.cmake) and those of
# juce_core, named here because the module targets stay inside the build.

add_library(vorl_juce STATIC)
target_link_libraries(vorl_juce
  PRIVATE $<BUILD_INTERFACE:juce::juce_core juce::juce_events juce::juce_data_structures
          juce::juce_cryptography juce::juce_graphics juce::juce_gui_basics juce::juce_gui_extra
          juce::juce_audio_basics juce::juce_audio_devices juce::juce_audio_formats
          juce::juce_audio_processors juce::juce_audio_utils juce::juce_osc>
  PUBLIC  $<BUILD_INTERFACE:juce::juce_recommended_config_flags> PkgConfig::JUCE_SYS Threads::Threads
          ${CMAKE_DL_LIBS} rt)
# The audio devices are ALSA's and JACK's; plug-ins are hosted in the VST3 and LV2 formats; URLs are
# fetched through libcurl. These switches change together, so that the toolkit is compiled again once.
# JACK lists the audio ports of the toolkit's client under the name "vorl-audio" (the MIDI driver's
# client is "vorl").
target_compile_definitions(vorl_juce PUBLIC
  JUCE_WEB_BROWSER=0
  JUCE_USE_CURL=1
  JUCE_MODAL_LOOPS_PERMITTED=1
  JUCE_STRICT_REFCOUNTEDPOINTER=1
  JUCE_DISPLAY_SPLASH_SCREEN=0
  JUCE_JACK=1
  JUCE_JACK_CLIENT_NAME="vorl-audio"
  JUCE_PLUGINHOST_VST3=1
  JUCE_PLUGINHOST_LV2=1
  JUCE_ALSA=1)
# Consumers see JUCE's configuration and headers (as system headers) without recompiling a module.
target_compile_definitions(vorl_juce INTERFACE
  $<BUILD_INTERFACE:$<TARGET_PROPERTY:vorl_juce,COMPILE_DEFINITIONS>>)
target_include_directories(vorl_juce SYSTEM INTERFACE
  $<BUILD_INTERFACE:$<TARGET_PROPERTY:vorl_juce,INCLUDE_DIRECTORIES>>)
# The toolkit's names stay visible so that the test programs can link its shared twin (VorlLayer.cmake);
# the executable exports only the interface whatever they are (VorlExports.cmake), and no call inside
# the toolkit goes through a lookup that a program could redirect, as with hidden names.
set_target_properties(vorl_juce PROPERTIES VISIBILITY_INLINES_HIDDEN ON)
target_compile_options(vorl_juce PRIVATE -fno-semantic-interposition)
if(VORL_BUILD_TESTS)
  vorl_add_shared_twin(vorl_juce PUBLIC $<BUILD_INTERFACE:juce::juce_recommended_config_flags>
    PkgConfig::JUCE_SYS Threads::Threads ${CMAKE_DL_LIBS} rt)
  target_compile_definitions(vorl_juce_shared INTERFACE $<TARGET_PROPERTY:vorl_juce,COMPILE_DEFINITIONS>)
  target_include_directories(vorl_juce_shared SYSTEM INTERFACE $<TARGET_PROPERTY:vorl_juce,INCLUDE_DIRECTORIES>)
endif()
# libcurl and the thirty libraries it needs were loaded and bound at every start of every program,
# for the few that fetch a URL: the toolkit loads it when it first fetches one. The switch matters
# only inside the core module's source, so it is given to that source alone.
get_target_property(juce_core_sources juce::juce_core INTERFACE_SOURCES)
list(FILTER juce_core_sources INCLUDE REGEX "juce_core\\.cpp$")
set_source_files_properties(${juce_core_sources} PROPERTIES COMPILE_DEFINITIONS JUCE_LOAD_CURL_SYMBOLS_LAZILY=1)
# JUCE's GIF reader copies two bytes from before its block buffer when it reads its first block; they
# fall below the first code's bits and are never used, but the undefined-behaviour sanitizer's bounds
# check stops there, so that check alone is left out of the graphics module's one source file.
# Likewise, the VST3 host's speaker arrangement of a layout of discrete channels shifts a 64-bit word by
# 64 or more for channels past the last speaker it knows (the result is not used for such layouts), and
# the shift check stops there whenever a host asks whether a bus takes a channel count; that check alone
# is left out of the plug-in hosting module's main source.
if(VORL_SANITIZE MATCHES "undefined")
  get_target_property(juce_graphics_sources juce::juce_graphics INTERFACE_SOURCES)
  list(FILTER juce_graphics_sources INCLUDE REGEX "juce_graphics\\.cpp$")
  set_source_files_properties(${juce_graphics_sources} PROPERTIES COMPILE_OPTIONS -fno-sanitize=bounds)
  get_target_property(juce_processors_sources juce::juce_audio_processors INTERFACE_SOURCES)
  list(FILTER juce_processors_sources INCLUDE REGEX "juce_audio_processors\\.cpp$")
  set_source_files_properties(${juce_processors_sources} PROPERTIES COMPILE_OPTIONS -fno-sanitize=shift)
endif()

# A source that includes the toolkit spends most of its compile parsing the toolkit's headers (4.6 of the
# 5.6 s of a typical view's source). The layers whose sources mostly include it (VORL_TOOLKIT_LAYERS, in
# src/CMakeLists.txt) and their tests compile with these headers precompiled; each source there pays
# instead the loading of the precompiled header, under a second.
set(VORL_TOOLKIT_HEADERS <juce_gui_basics/juce_gui_basics.h>)

# vorl_skip_unfit_precompiled_sources(<target>): the target's sources that cannot take a precompiled
# header made for the whole target compile without it, and by themselves rather than in a unity batch
# (cmake/VorlUnityBatches.cmake), where what they define would reach the sources after them: those that
# configure the toolkit before including it ("#define JUCE_..."), which the header included first would
# leave unconfigured; those that include the X headers (themselves or through platform/x11_library.h),
# whose macros (KeyPress, None, Bool) the toolkit's headers clear only when they come after them; and
# those with compile options of their own, which the header was not made with. A source that takes the
# header and then meets one of the X macros in the toolkit's names ("expected unqualified-id before
# numeric constant" at a juce::KeyPress) belongs here too.
function(vorl_skip_unfit_precompiled_sources target)
  get_target_property(sources ${target} SOURCES)
  foreach(source IN LISTS sources)
    get_source_file_property(options ${source} COMPILE_OPTIONS)
    file(STRINGS ${source} unfit REGEX "^#(define JUCE_|include <X11/|include \"platform/x11_library\.h\")")
    if(options OR unfit)
      set_source_files_properties(${source} PROPERTIES SKIP_PRECOMPILE_HEADERS ON SKIP_UNITY_BUILD_INCLUSION ON)
    endif()
  endforeach()
endfunction()
