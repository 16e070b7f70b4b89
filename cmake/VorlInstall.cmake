# `make install PREFIX=dir`: the exported headers, the layer libraries and a CMake package, so that an
# external or a probe program can use find_package(Vorl) and link Vorl::vorl.
include(GNUInstallDirs)
include(CMakePackageConfigHelpers)

# The layers top first, so that a static link finds each layer's needs in the layers after it.
list(TRANSFORM VORL_LAYERS PREPEND vorl_ OUTPUT_VARIABLE vorl_layers_top_down)
list(REVERSE vorl_layers_top_down)
add_library(vorl_interface INTERFACE)
target_link_libraries(vorl_interface INTERFACE ${vorl_layers_top_down})
set_target_properties(vorl_interface PROPERTIES EXPORT_NAME vorl)

install(DIRECTORY ${PROJECT_SOURCE_DIR}/include/vorl DESTINATION ${CMAKE_INSTALL_INCLUDEDIR})
install(TARGETS vorl_interface ${vorl_layers_top_down} vorl_juce
  EXPORT VorlTargets ARCHIVE DESTINATION ${CMAKE_INSTALL_LIBDIR})
install(EXPORT VorlTargets NAMESPACE Vorl:: DESTINATION ${CMAKE_INSTALL_LIBDIR}/cmake/Vorl)
install(TARGETS vorl RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(CODE "execute_process(COMMAND \${CMAKE_COMMAND} -E create_symlink vorl
  \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_BINDIR}/vorl-runtime\")")

configure_package_config_file(${CMAKE_CURRENT_LIST_DIR}/templates/VorlConfig.cmake.in
  ${PROJECT_BINARY_DIR}/VorlConfig.cmake INSTALL_DESTINATION ${CMAKE_INSTALL_LIBDIR}/cmake/Vorl)
write_basic_package_version_file(${PROJECT_BINARY_DIR}/VorlConfigVersion.cmake COMPATIBILITY SameMajorVersion)
install(FILES ${PROJECT_BINARY_DIR}/VorlConfig.cmake ${PROJECT_BINARY_DIR}/VorlConfigVersion.cmake
  ${CMAKE_CURRENT_LIST_DIR}/VorlLinkDependencies.cmake DESTINATION ${CMAKE_INSTALL_LIBDIR}/cmake/Vorl)
