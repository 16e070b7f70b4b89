# VorlLinkDependencies.cmake: the libraries that Vorl's static libraries link, stated once for the build
# and, installed beside VorlConfig.cmake, for every project that links the installed libraries: a static
# library brings none of its own needs, so whoever links it must find exactly what the build linked.
# The file that includes this one defines first how each is looked for:
#   vorl_link_package(<find_package arguments>)            a CMake package
#   vorl_link_pkg_modules(<prefix> <pkg-config modules>)   the target PkgConfig::<prefix>
# the build requires each, the installed package reports the first one missing as its own failure.
vorl_link_package(Threads)
# The cryptography library is linked statically: loading and binding the shared one took more than a
# millisecond of every start, for the few codecs that use it.
set(OPENSSL_USE_STATIC_LIBS TRUE)
vorl_link_package(OpenSSL COMPONENTS Crypto)
vorl_link_package(ZLIB)
vorl_link_package(EXPAT 2.5)
# GIF images are decoded by giflib.
vorl_link_package(GIF 5)
# The SQL class of the database layer runs on the system's SQLite.
vorl_link_package(SQLite3)
vorl_link_package(fmt)
vorl_link_package(spdlog)
vorl_link_package(ICU COMPONENTS uc i18n data)
vorl_link_package(PkgConfig)
# The system libraries of JUCE's modules (JUCE is compiled into vorl_juce, which names them in its own
# link interface; its JACK devices load the JACK library themselves, and its URL streams libcurl, when the
# first is fetched) and fontconfig, through which the graphics layer matches font families.
vorl_link_pkg_modules(JUCE_SYS zlib libpng libjpeg flac vorbis vorbisenc vorbisfile ogg freetype2 fontconfig alsa)
# The regular-expression class matches with PCRE2 (8-bit code units).
vorl_link_pkg_modules(PCRE2 libpcre2-8)
# Key mappings name keys through the keyboard layout, which xkbcommon translates.
vorl_link_pkg_modules(XKBCOMMON xkbcommon)
