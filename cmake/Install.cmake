# cmake --install: the header, the library, the tool, the font and the Python
# package, with a CMake package (find_package(VexloFontEncoder CONFIG)) and a
# pkg-config file. Each file belongs to one component, and each component is
# one Debian package (cmake/Packaging.cmake):
#   Runtime      the shared library             libvexlofontencoder1
#   Development  header, .so link, CMake, .pc   libvexlofontencoder-dev
#   Tool         bin/vexlo                      vexlo
#   Font         the TrueType font              fonts-vexlo-code128
#   Python       the ctypes package             python3-vexlo
#   SymbolToolsRuntime  the companion library   libvexlosymboltools1
#   Office       the VBA module, labels.ods and the LibreOffice extension
#                                               libreoffice-vexlo-barcode
include(CMakePackageConfigHelpers)

set(VEXLO_CMAKE_DIR ${CMAKE_INSTALL_LIBDIR}/cmake/VexloFontEncoder)
set(VEXLO_FONT_DIR ${CMAKE_INSTALL_DATADIR}/fonts/truetype/vexlo)
# Where Debian's Python looks: lib/python3/dist-packages under /usr (for
# any Python 3), lib/python3.N/dist-packages under /usr/local.
set(VEXLO_PYTHON_DEFAULT_DIR lib/python3/dist-packages)
if(VEXLO_PYTHON AND NOT CMAKE_INSTALL_PREFIX STREQUAL "/usr")
  execute_process(COMMAND ${VEXLO_PYTHON} -c "import sys; print('lib/python%d.%d/dist-packages' % sys.version_info[:2])"
    OUTPUT_VARIABLE VEXLO_PYTHON_DEFAULT_DIR OUTPUT_STRIP_TRAILING_WHITESPACE)
endif()
set(VEXLO_PYTHON_DIR ${VEXLO_PYTHON_DEFAULT_DIR} CACHE STRING "Where the Python package is installed")
# Off for the Debian packages, whose library lies in the system's path.
option(VEXLO_INSTALL_RPATH "Give the installed tool a relative RPATH to the installed library" ON)
# On for the Debian packages: each package's copyright and changelog in
# share/doc/<package>, instead of the project's licences and README.
option(VEXLO_DEBIAN_LAYOUT "Install the documentation as Debian packages have it" OFF)

# The first rule of the install: which folders were there before it, for
# the uninstall target (a whole install only, so not in any component).
install(CODE "set(VEXLO_INSTALL_SCRIPT \"${PROJECT_BINARY_DIR}/cmake_install.cmake\")
  set(VEXLO_FOLDER_RECORD \"${PROJECT_BINARY_DIR}/install_folders.cmake\")"
  SCRIPT ${PROJECT_SOURCE_DIR}/cmake/RecordFolders.cmake)

install(TARGETS VexloFontEncoder EXPORT VexloFontEncoderTargets
  RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR} COMPONENT Runtime
  LIBRARY DESTINATION ${CMAKE_INSTALL_LIBDIR} COMPONENT Runtime NAMELINK_COMPONENT Development
  ARCHIVE DESTINATION ${CMAKE_INSTALL_LIBDIR} COMPONENT Development)
install(FILES include/VexloFontEncoder.h DESTINATION ${CMAKE_INSTALL_INCLUDEDIR} COMPONENT Development)
install(EXPORT VexloFontEncoderTargets NAMESPACE VexloFontEncoder:: DESTINATION ${VEXLO_CMAKE_DIR}
  COMPONENT Development)

configure_package_config_file(cmake/VexloFontEncoderConfig.cmake.in
  ${PROJECT_BINARY_DIR}/VexloFontEncoderConfig.cmake INSTALL_DESTINATION ${VEXLO_CMAKE_DIR})
write_basic_package_version_file(${PROJECT_BINARY_DIR}/VexloFontEncoderConfigVersion.cmake
  COMPATIBILITY SameMajorVersion)
install(FILES ${PROJECT_BINARY_DIR}/VexloFontEncoderConfig.cmake
  ${PROJECT_BINARY_DIR}/VexloFontEncoderConfigVersion.cmake DESTINATION ${VEXLO_CMAKE_DIR}
  COMPONENT Development)

# The prefix is found from where the .pc file lies, so that the package can
# be installed under any prefix and moved.
file(RELATIVE_PATH VEXLO_PC_TO_PREFIX /prefix/${CMAKE_INSTALL_LIBDIR}/pkgconfig /prefix)
configure_file(cmake/VexloFontEncoder.pc.in ${PROJECT_BINARY_DIR}/VexloFontEncoder.pc @ONLY)
install(FILES ${PROJECT_BINARY_DIR}/VexloFontEncoder.pc DESTINATION ${CMAKE_INSTALL_LIBDIR}/pkgconfig
  COMPONENT Development)

if(TARGET vexlo)
  if(VEXLO_INSTALL_RPATH AND NOT WIN32)
    # The installed tool finds the library installed beside it under any
    # prefix, without LD_LIBRARY_PATH.
    file(RELATIVE_PATH VEXLO_BIN_TO_LIB /prefix/${CMAKE_INSTALL_BINDIR} /prefix/${CMAKE_INSTALL_LIBDIR})
    set_target_properties(vexlo PROPERTIES INSTALL_RPATH "$ORIGIN/${VEXLO_BIN_TO_LIB}")
  endif()
  install(TARGETS vexlo RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR} COMPONENT Tool)

  # The tool's manual page, made from its --help by help2man, dated on the
  # release date so that it comes out the same each time.
  find_program(VEXLO_HELP2MAN help2man)
  if(VEXLO_HELP2MAN)
    set(VEXLO_MANPAGE ${PROJECT_BINARY_DIR}/vexlo.1.gz)
    add_custom_command(OUTPUT ${VEXLO_MANPAGE}
      COMMAND ${CMAKE_COMMAND} -E env SOURCE_DATE_EPOCH=1797897600
        ${VEXLO_HELP2MAN} --no-info --name "Code 128 barcode font encoder" --output ${PROJECT_BINARY_DIR}/vexlo.1
        $<TARGET_FILE:vexlo>
      COMMAND gzip -9nf ${PROJECT_BINARY_DIR}/vexlo.1
      DEPENDS vexlo
      COMMENT "Generating the manual page vexlo.1")
    add_custom_target(manpage ALL DEPENDS ${VEXLO_MANPAGE})
    install(FILES ${VEXLO_MANPAGE} DESTINATION ${CMAKE_INSTALL_MANDIR}/man1 COMPONENT Tool)
  else()
    message(WARNING "help2man not found: vexlo has no manual page")
  endif()
endif()
if(VEXLO_FONT)
  install(FILES ${VEXLO_FONT} DESTINATION ${VEXLO_FONT_DIR} COMPONENT Font)
  # fontconfig's rule that the font is never hinted, and on Debian the link
  # that turns it on, as font packages have them.
  set(VEXLO_FONTCONFIG_RULE 61-vexlo-code128.conf)
  install(FILES font/${VEXLO_FONTCONFIG_RULE} DESTINATION ${CMAKE_INSTALL_DATADIR}/fontconfig/conf.avail
    COMPONENT Font)
  if(VEXLO_DEBIAN_LAYOUT)
    file(MAKE_DIRECTORY ${PROJECT_BINARY_DIR}/debian)
    file(CREATE_LINK ${CMAKE_INSTALL_FULL_DATADIR}/fontconfig/conf.avail/${VEXLO_FONTCONFIG_RULE}
      ${PROJECT_BINARY_DIR}/debian/${VEXLO_FONTCONFIG_RULE} SYMBOLIC)
    install(FILES ${PROJECT_BINARY_DIR}/debian/${VEXLO_FONTCONFIG_RULE}
      DESTINATION ${CMAKE_INSTALL_FULL_SYSCONFDIR}/fonts/conf.d COMPONENT Font)
  endif()
endif()
# The VBA module, the ready spreadsheet and workbooks for every office program, and
# the LibreOffice extension: on Debian unpacked where LibreOffice takes
# the extensions it gives every user, otherwise as the .oxt to install.
set(VEXLO_OFFICE_FILES_DIR ${CMAKE_INSTALL_DATADIR}/vexlo)
if(VEXLO_MODULE)
  install(FILES ${VEXLO_MODULE} DESTINATION ${VEXLO_OFFICE_FILES_DIR} COMPONENT Office)
endif()
if(VEXLO_LABELS)
  install(FILES ${VEXLO_LABELS} ${VEXLO_WORKBOOK} ${VEXLO_EXCEL_ADD_IN} DESTINATION ${VEXLO_OFFICE_FILES_DIR}
    COMPONENT Office)
endif()
if(VEXLO_EXTENSION AND VEXLO_DEBIAN_LAYOUT)
  install(DIRECTORY ${VEXLO_EXTENSION_FILES}/ DESTINATION lib/libreoffice/share/extensions/vexlo-barcode
    COMPONENT Office)
elseif(VEXLO_EXTENSION)
  install(FILES ${VEXLO_EXTENSION} DESTINATION ${VEXLO_OFFICE_FILES_DIR} COMPONENT Office)
endif()
if(NOT WIN32)
  install(DIRECTORY python/vexlo DESTINATION ${VEXLO_PYTHON_DIR} COMPONENT Python
    FILES_MATCHING PATTERN "*.py" PATTERN "py.typed" PATTERN "__pycache__" EXCLUDE)
  install(FILES ${PROJECT_BINARY_DIR}/python/_build.py ${PROJECT_BINARY_DIR}/python/_symbologies.py
    ${PROJECT_BINARY_DIR}/python/_messages.py ${VEXLO_PICTURE_OPTIONS_DIR}/_pictures.py
    DESTINATION ${VEXLO_PYTHON_DIR}/vexlo COMPONENT Python)
endif()

if(NOT VEXLO_DEBIAN_LAYOUT)
  install(FILES LICENSE README.md DESTINATION ${CMAKE_INSTALL_DOCDIR} COMPONENT Runtime)
  install(DIRECTORY docs DESTINATION ${CMAKE_INSTALL_DOCDIR} COMPONENT Runtime)
  if(VEXLO_FONT)
    install(FILES font/LICENSE DESTINATION ${VEXLO_FONT_DIR} COMPONENT Font)
  endif()
endif()

# The companion library: libVexloSymbolTools.so.1 in its own runtime
# package, its header and link with the development files.
install(TARGETS VexloSymbolTools EXPORT VexloFontEncoderTargets
  RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR} COMPONENT SymbolToolsRuntime
  LIBRARY DESTINATION ${CMAKE_INSTALL_LIBDIR} COMPONENT SymbolToolsRuntime NAMELINK_COMPONENT Development
  ARCHIVE DESTINATION ${CMAKE_INSTALL_LIBDIR} COMPONENT Development)
install(FILES symboltools/include/VexloSymbolTools.h DESTINATION ${CMAKE_INSTALL_INCLUDEDIR} COMPONENT Development)
configure_file(cmake/VexloSymbolTools.pc.in ${PROJECT_BINARY_DIR}/VexloSymbolTools.pc @ONLY)
install(FILES ${PROJECT_BINARY_DIR}/VexloSymbolTools.pc DESTINATION ${CMAKE_INSTALL_LIBDIR}/pkgconfig
  COMPONENT Development)
if(NOT VEXLO_DEBIAN_LAYOUT)
  # Its AI table comes from the GS1 Barcode Syntax Dictionary.
  install(FILES symboltools/gs1/data/gs1-syntax-dictionary.LICENSE
    DESTINATION ${CMAKE_INSTALL_DOCDIR} COMPONENT SymbolToolsRuntime)
endif()

# A library installed straight into a system prefix is found by programs
# only once the dynamic linker's cache knows it: last, after every library.
if(CMAKE_SYSTEM_NAME STREQUAL "Linux")
  install(CODE [[
    if(CMAKE_INSTALL_PREFIX MATCHES "^/usr(/local)?/?$" AND "$ENV{DESTDIR}" STREQUAL "")
      find_program(VEXLO_LDCONFIG ldconfig PATHS /sbin /usr/sbin)
      if(VEXLO_LDCONFIG)
        message(STATUS "Running ldconfig")
        execute_process(COMMAND ${VEXLO_LDCONFIG})
      endif()
    endif()]] COMPONENT Runtime)
endif()

# cmake --build <build> --target uninstall removes that build tree's last
# install, bytecode and the folders it made included.
add_custom_target(uninstall
  COMMAND ${CMAKE_COMMAND} -DVEXLO_MANIFEST=${PROJECT_BINARY_DIR}/install_manifest.txt
    -DVEXLO_FOLDER_RECORD=${PROJECT_BINARY_DIR}/install_folders.cmake
    -P ${PROJECT_SOURCE_DIR}/cmake/Uninstall.cmake
  COMMENT "Removing the installed files")
