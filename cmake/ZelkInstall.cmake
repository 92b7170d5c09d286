# Install rules: the static libraries, the headers under include/zelk, a
# CMake package (find_package(zelk CONFIG)) with the targets zelk::zelk and
# zelk::qt, and a pkg-config file for builds without CMake.
include(GNUInstallDirs)
include(CMakePackageConfigHelpers)

set(ZELK_CMAKE_DIR ${CMAKE_INSTALL_LIBDIR}/cmake/zelk)

set(ZELK_INSTALL_TARGETS zelk)
if(TARGET zelk_qt)
  list(APPEND ZELK_INSTALL_TARGETS zelk_qt)
endif()
install(TARGETS ${ZELK_INSTALL_TARGETS} EXPORT zelkTargets
        ARCHIVE DESTINATION ${CMAKE_INSTALL_LIBDIR})
install(EXPORT zelkTargets NAMESPACE zelk:: DESTINATION ${ZELK_CMAKE_DIR})

# Headers keep their folders, so the library's own includes ("platform/...")
# resolve inside include/zelk as they do in the source tree.
# The chart's machinery (its renderer, run caches and mouse, in chart/render
# and chart/mouse, and chart/chart_internals.h that holds them) is not part
# of what a program includes: chart/ixgraph.h does not reach it. The mouse
# trace a chart records is, and its header is the one installed from there.
set(ZELK_HEADER_DIRS platform base scale chart)
foreach(dir IN LISTS ZELK_HEADER_DIRS)
  install(DIRECTORY ${PROJECT_SOURCE_DIR}/${dir}/ DESTINATION ${CMAKE_INSTALL_INCLUDEDIR}/zelk/${dir}
          FILES_MATCHING PATTERN "*.h"
          PATTERN "render" EXCLUDE
          PATTERN "mouse" EXCLUDE
          PATTERN "chart_internals.h" EXCLUDE)
endforeach()
install(FILES ${PROJECT_SOURCE_DIR}/chart/mouse/mouse_trace.h DESTINATION ${CMAKE_INSTALL_INCLUDEDIR}/zelk/chart/mouse)
if(NOT TARGET zelk_qt)
  install(CODE "file(REMOVE_RECURSE \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_INCLUDEDIR}/zelk/platform/qt\")")
endif()

set(ZELK_PACKAGE_WITH_QT ${ZELK_WITH_QT})
configure_package_config_file(${PROJECT_SOURCE_DIR}/cmake/zelkConfig.cmake.in
                              ${PROJECT_BINARY_DIR}/zelkConfig.cmake
                              INSTALL_DESTINATION ${ZELK_CMAKE_DIR})
write_basic_package_version_file(${PROJECT_BINARY_DIR}/zelkConfigVersion.cmake
                                 VERSION ${PROJECT_VERSION} COMPATIBILITY SameMinorVersion)
install(FILES ${PROJECT_BINARY_DIR}/zelkConfig.cmake ${PROJECT_BINARY_DIR}/zelkConfigVersion.cmake
        DESTINATION ${ZELK_CMAKE_DIR})

# pkg-config: "zelk" is the library without Qt, "zelk-qt" adds the Qt host.
# The static libraries need their dependencies on the link line, so they are
# listed as Requires (not Requires.private).
configure_file(${PROJECT_SOURCE_DIR}/cmake/zelk.pc.in ${PROJECT_BINARY_DIR}/zelk.pc @ONLY)
install(FILES ${PROJECT_BINARY_DIR}/zelk.pc DESTINATION ${CMAKE_INSTALL_LIBDIR}/pkgconfig)
if(TARGET zelk_qt)
  configure_file(${PROJECT_SOURCE_DIR}/cmake/zelk-qt.pc.in ${PROJECT_BINARY_DIR}/zelk-qt.pc @ONLY)
  install(FILES ${PROJECT_BINARY_DIR}/zelk-qt.pc DESTINATION ${CMAKE_INSTALL_LIBDIR}/pkgconfig)
endif()
