# Every library Vorl uses comes from Debian's packages (scripts/install-deps installs them).
# A build folder first configured with the shared cryptography library looks again for the static one.
foreach(cached OPENSSL_CRYPTO_LIBRARY OPENSSL_SSL_LIBRARY)
  if(${cached} AND NOT ${cached} MATCHES "\\.a$")
    unset(${cached} CACHE)
  endif()
endforeach()
# What the layers link, required here; the installed package looks for the same (VorlConfig.cmake.in).
macro(vorl_link_package)
  find_package(${ARGV} REQUIRED)
endmacro()
macro(vorl_link_pkg_modules prefix)
  pkg_check_modules(${prefix} REQUIRED IMPORTED_TARGET ${ARGN})
endmacro()
include(VorlLinkDependencies)
# PDF output draws through cairo's PDF surface. The graphics layer loads the library when it makes the
# first page, so the build wants only its headers and the installed package nothing of it.
pkg_check_modules(CAIRO REQUIRED IMPORTED_TARGET cairo)
# The MIDI drivers "jackmidi" and "alsaseq" (externals of ours, not layers) and the tests that play
# their peers link the JACK library and ALSA's.
pkg_check_modules(JACK REQUIRED IMPORTED_TARGET jack)
pkg_check_modules(ALSASEQ REQUIRED IMPORTED_TARGET alsa)
# The OSC tests and benchmarks talk to liblo, another implementation of the protocol, as their peer.
if(VORL_BUILD_TESTS OR VORL_BUILD_BENCH)
  pkg_check_modules(LIBLO REQUIRED IMPORTED_TARGET liblo)
endif()
find_package(JUCE 7.0.5 CONFIG REQUIRED)
if(VORL_BUILD_TESTS)
  find_package(GTest REQUIRED)
  include(GoogleTest)
endif()
if(VORL_BUILD_BENCH)
  find_package(benchmark REQUIRED)
endif()
