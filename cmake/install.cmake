# cmake --install: the headers, the library, a CMake package (find_package(mox), target mox::mox)
# and mox.pc.

include(CMakePackageConfigHelpers)

set(mox_package_dir ${CMAKE_INSTALL_LIBDIR}/cmake/mox)

install(TARGETS mox EXPORT moxTargets
        RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR}
        LIBRARY DESTINATION ${CMAKE_INSTALL_LIBDIR}
        ARCHIVE DESTINATION ${CMAKE_INSTALL_LIBDIR})
install(DIRECTORY include/mox DESTINATION ${CMAKE_INSTALL_INCLUDEDIR})
install(EXPORT moxTargets NAMESPACE mox:: DESTINATION ${mox_package_dir})

configure_package_config_file(cmake/moxConfig.cmake.in moxConfig.cmake
                              INSTALL_DESTINATION ${mox_package_dir})
write_basic_package_version_file(moxConfigVersion.cmake COMPATIBILITY SameMajorVersion)
configure_file(cmake/mox.pc.in mox.pc @ONLY)
install(FILES ${PROJECT_BINARY_DIR}/moxConfig.cmake ${PROJECT_BINARY_DIR}/moxConfigVersion.cmake
        DESTINATION ${mox_package_dir})
install(FILES ${PROJECT_BINARY_DIR}/mox.pc DESTINATION ${CMAKE_INSTALL_LIBDIR}/pkgconfig)
