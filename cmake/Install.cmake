# cmake --install: the header, the library, the tool and the font, with a
# CMake package (find_package(VexloFontEncoder CONFIG)) and a pkg-config file.
include(CMakePackageConfigHelpers)

set(VEXLO_CMAKE_DIR ${CMAKE_INSTALL_LIBDIR}/cmake/VexloFontEncoder)

install(TARGETS VexloFontEncoder EXPORT VexloFontEncoderTargets
  RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR}
  LIBRARY DESTINATION ${CMAKE_INSTALL_LIBDIR}
  ARCHIVE DESTINATION ${CMAKE_INSTALL_LIBDIR})
install(FILES include/VexloFontEncoder.h DESTINATION ${CMAKE_INSTALL_INCLUDEDIR})
install(EXPORT VexloFontEncoderTargets NAMESPACE VexloFontEncoder:: DESTINATION ${VEXLO_CMAKE_DIR})

configure_package_config_file(cmake/VexloFontEncoderConfig.cmake.in
  ${PROJECT_BINARY_DIR}/VexloFontEncoderConfig.cmake INSTALL_DESTINATION ${VEXLO_CMAKE_DIR})
write_basic_package_version_file(${PROJECT_BINARY_DIR}/VexloFontEncoderConfigVersion.cmake
  COMPATIBILITY SameMajorVersion)
install(FILES ${PROJECT_BINARY_DIR}/VexloFontEncoderConfig.cmake
  ${PROJECT_BINARY_DIR}/VexloFontEncoderConfigVersion.cmake DESTINATION ${VEXLO_CMAKE_DIR})

# The prefix is found from where the .pc file lies, so that the package can
# be installed under any prefix and moved.
file(RELATIVE_PATH VEXLO_PC_TO_PREFIX /prefix/${CMAKE_INSTALL_LIBDIR}/pkgconfig /prefix)
configure_file(cmake/VexloFontEncoder.pc.in ${PROJECT_BINARY_DIR}/VexloFontEncoder.pc @ONLY)
install(FILES ${PROJECT_BINARY_DIR}/VexloFontEncoder.pc DESTINATION ${CMAKE_INSTALL_LIBDIR}/pkgconfig)

if(TARGET vexlo)
  install(TARGETS vexlo RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
endif()
if(VEXLO_FONT)
  install(FILES ${VEXLO_FONT} font/LICENSE
    DESTINATION ${CMAKE_INSTALL_DATADIR}/fonts/truetype/vexlo)
endif()
install(FILES LICENSE README.md DESTINATION ${CMAKE_INSTALL_DOCDIR})

# The GS1 check: libVexloGs1Check.so.1 in its own runtime package, its header
# and link with the development files.
if(TARGET VexloGs1Check)
  install(TARGETS VexloGs1Check
    LIBRARY DESTINATION ${CMAKE_INSTALL_LIBDIR} COMPONENT Gs1CheckRuntime NAMELINK_SKIP)
  install(TARGETS VexloGs1Check
    LIBRARY DESTINATION ${CMAKE_INSTALL_LIBDIR} COMPONENT Development NAMELINK_ONLY)
  install(FILES gs1check/include/VexloGs1Check.h DESTINATION ${CMAKE_INSTALL_INCLUDEDIR} COMPONENT Development)
  install(FILES gs1check/data/gs1-syntax-dictionary.LICENSE
    DESTINATION ${CMAKE_INSTALL_DOCDIR} COMPONENT Gs1CheckRuntime)
endif()
