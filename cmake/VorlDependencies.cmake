# Every library Vorl uses comes from Debian's packages (scripts/install-deps installs them).
find_package(Threads REQUIRED)
find_package(PkgConfig REQUIRED)
find_package(JUCE 7.0.5 CONFIG REQUIRED)
# The cryptography library is linked statically: loading and binding the shared one took more than a
# millisecond of every start, for the few codecs that use it. A build folder configured with the shared
# one looks again.
set(OPENSSL_USE_STATIC_LIBS TRUE)
foreach(cached OPENSSL_CRYPTO_LIBRARY OPENSSL_SSL_LIBRARY)
  if(${cached} AND NOT ${cached} MATCHES "\\.a$")
    unset(${cached} CACHE)
  endif()
endforeach()
find_package(OpenSSL REQUIRED COMPONENTS Crypto)
find_package(ZLIB REQUIRED)
find_package(EXPAT 2.5 REQUIRED)
find_package(fmt REQUIRED)
find_package(spdlog REQUIRED)
# The installed package looks for the same components (templates/VorlConfig.cmake.in).
set(VORL_ICU_COMPONENTS uc i18n data)
find_package(ICU REQUIRED COMPONENTS ${VORL_ICU_COMPONENTS})
# PDF output draws through cairo's PDF surface.
pkg_check_modules(CAIRO REQUIRED IMPORTED_TARGET cairo)
if(VORL_BUILD_TESTS)
  find_package(GTest REQUIRED)
  include(GoogleTest)
endif()
if(VORL_BUILD_BENCH)
  find_package(benchmark REQUIRED)
endif()
