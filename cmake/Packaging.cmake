# Debian packages of the install components, made by CPack (scripts/package.sh
# configures a build with -DCMAKE_INSTALL_PREFIX=/usr -DVEXLO_DEBIAN_LAYOUT=ON
# -DVEXLO_INSTALL_RPATH=OFF and runs cpack there).
set(VEXLO_MAINTAINER "The VexloFontEncoder developers <maintainers@users.noreply.c-seed-385e2f00.example>")

set(CPACK_PACKAGE_NAME VexloFontEncoder)
set(CPACK_PACKAGE_VENDOR "The VexloFontEncoder developers")
set(CPACK_PACKAGE_CONTACT ${VEXLO_MAINTAINER})
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_DIRECTORY ${PROJECT_BINARY_DIR}/cpack)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEB_COMPONENT_INSTALL ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
# Dependencies on system libraries from dpkg-shlibdeps; on this project's own
# packages from the components' dependencies, with the exact version.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS_PRIVATE_DIRS ${PROJECT_BINARY_DIR} ${PROJECT_BINARY_DIR}/symboltools)
set(CPACK_DEBIAN_ENABLE_COMPONENT_DEPENDS ON)

# vexlo_debian_package(COMPONENT NAME SECTION ARCHITECTURE SUMMARY DESCRIPTION [component...])
# ARCHITECTURE is "all" or "any" (the build machine's); DESCRIPTION is the
# extended description, one paragraph; the components named last are the
# ones this package depends on.
set(CPACK_COMPONENTS_ALL "")
function(vexlo_wrap text out)
  string(REGEX REPLACE "[ \n]+" ";" words "${text}")
  set(line "")
  set(result "")
  foreach(word IN LISTS words)
    string(LENGTH "${line} ${word}" length)
    if(line STREQUAL "")
      set(line "${word}")
    elseif(length GREATER 72)
      string(APPEND result "${line}\n")
      set(line "${word}")
    else()
      string(APPEND line " ${word}")
    endif()
  endforeach()
  set(${out} "${result}${line}" PARENT_SCOPE)
endfunction()

function(vexlo_debian_package component name section architecture summary description)
  string(TOUPPER ${component} upper)
  set(CPACK_COMPONENTS_ALL ${CPACK_COMPONENTS_ALL} ${component} PARENT_SCOPE)
  set(CPACK_DEBIAN_${upper}_PACKAGE_NAME ${name} PARENT_SCOPE)
  set(CPACK_DEBIAN_${upper}_PACKAGE_SECTION ${section} PARENT_SCOPE)
  if(architecture STREQUAL "all")
    set(CPACK_DEBIAN_${upper}_PACKAGE_ARCHITECTURE all PARENT_SCOPE)
  endif()
  vexlo_wrap("${description}" description)
  set(CPACK_COMPONENT_${upper}_DESCRIPTION "${summary}\n${description}" PARENT_SCOPE)
  set(CPACK_COMPONENT_${upper}_DEPENDS ${ARGN} PARENT_SCOPE)

  # Debian's copyright file and changelog in the package's own doc folder.
  set(doc ${PROJECT_BINARY_DIR}/debian/${name})
  file(MAKE_DIRECTORY ${doc})
  file(WRITE ${doc}/changelog
    "${name} (${PROJECT_VERSION}) unstable; urgency=medium\n\n"
    "  * Release ${PROJECT_VERSION}.\n\n"
    " -- ${VEXLO_MAINTAINER}  ${VEXLO_RELEASE_DATE}\n")
  execute_process(COMMAND gzip -9nf ${doc}/changelog)
  install(FILES ${PROJECT_BINARY_DIR}/debian/copyright ${doc}/changelog.gz
    DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/${name} COMPONENT ${component})
endfunction()

if(VEXLO_DEBIAN_LAYOUT)
  set(VEXLO_DEBIAN ${PROJECT_SOURCE_DIR}/cmake/debian)
  # The date of the release, so that the packages come out the same each time.
  set(VEXLO_RELEASE_DATE "Tue, 22 Dec 2026 00:00:00 +0000")

  # One machine-readable copyright file for every package: the code under the
  # MIT (Expat) licence, the font under the SIL Open Font License.
  function(vexlo_license_text file out)
    file(READ ${file} text)
    string(REGEX REPLACE "\n+$" "" text "${text}")
    # Blank lines become " ." lines; twice, as matches do not overlap and
    # font/LICENSE has two blank lines in a row.
    string(REGEX REPLACE "\n\n" "\n.\n" text "${text}")
    string(REGEX REPLACE "\n\n" "\n.\n" text "${text}")
    string(REPLACE "\n" "\n " text "${text}")
    set(${out} " ${text}" PARENT_SCOPE)
  endfunction()
  vexlo_license_text(${PROJECT_SOURCE_DIR}/LICENSE VEXLO_EXPAT)
  vexlo_license_text(${PROJECT_SOURCE_DIR}/font/LICENSE VEXLO_OFL)
  file(WRITE ${PROJECT_BINARY_DIR}/debian/copyright
    "Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/\n"
    "Upstream-Name: VexloFontEncoder\n\n"
    "Files: *\n"
    "Copyright: 2026 The VexloFontEncoder developers\n"
    "License: Expat\n\n"
    "Files: font/VexloCode128.ttf\n"
    "Copyright: 2026 The VexloFontEncoder developers\n"
    "License: OFL-1.1\n\n"
    "License: Expat\n${VEXLO_EXPAT}\n\n"
    "License: OFL-1.1\n${VEXLO_OFL}\n")
  # The GS1 check's table is generated from the GS1 Barcode Syntax
  # Dictionary; Debian ships the Apache licence's text itself.
  file(APPEND ${PROJECT_BINARY_DIR}/debian/copyright
    "\nFiles: symboltools/gs1/data/*\n"
    "Copyright: 2020-2021 BWIPP project\n"
    "           2020-2021 Zint Project\n"
    "           2021-2025 GS1 AISBL\n"
    "License: Apache-2.0\n"
    " Licensed under the Apache License, Version 2.0.\n"
    " .\n"
    " On Debian systems, the full text of the Apache License, Version 2.0 can be\n"
    " found in the file /usr/share/common-licenses/Apache-2.0.\n")

  set(VEXLO_ABOUT "VexloFontEncoder prepares data for printing as a Code 128 barcode with a barcode \
font: it gives the font text (start, data, check and stop characters) and the human-readable text \
for Code 128, GS1-128, GTIN-14 and SSCC-18.")
  vexlo_debian_package(Runtime libvexlofontencoder1 libs any
    "Code 128 barcode font encoder library"
    "${VEXLO_ABOUT} This package holds the shared library, with its one C function VexloEncode.")
  vexlo_debian_package(Development libvexlofontencoder-dev libdevel any
    "Code 128 barcode font encoder library - development files"
    "${VEXLO_ABOUT} This package holds the header, the CMake package and the pkg-config file."
    Runtime)
  vexlo_debian_package(Tool vexlo utils any
    "Code 128 barcode font encoder - command-line tool"
    "${VEXLO_ABOUT} This package holds vexlo, which encodes single items and batches and draws \
the symbols as SVG and PNG pictures.")
  vexlo_debian_package(Font fonts-vexlo-code128 fonts all
    "Code 128 barcode TrueType font"
    "The font Vexlo Code 128 draws each character that VexloFontEncoder writes as one Code 128 \
symbol character, so that the font text set in it is a complete barcode.")
  if(VEXLO_EXTENSION)
    vexlo_debian_package(Office libreoffice-vexlo-barcode editors all
      "Code 128 barcode functions for LibreOffice Calc and office programs"
      "${VEXLO_ABOUT} This package gives LibreOffice Calc, for every user, the functions \
VEXLOFONTTEXT, VEXLOHUMANREADABLE and VEXLOREFUSAL (an extension over the libraries), and holds in \
/usr/share/vexlo the VBA module VexloBarcode.bas, which computes the same in plain VBA for other office \
programs, labels.ods, a ready spreadsheet, and the same label sheet as an Excel workbook \
(VexloBarcode.xlsm) with an Excel add-in (VexloBarcode.xlam)."
      Font SymbolToolsRuntime)
    # The extension's add-in is a Python component, which loads the
    # companion library of its package by its SONAME.
    set(CPACK_DEBIAN_OFFICE_PACKAGE_DEPENDS "libreoffice-calc | libreoffice-calc-nogui, python3-uno")
    set(CPACK_DEBIAN_OFFICE_PACKAGE_SHLIBDEPS OFF)
  endif()
  vexlo_debian_package(Python python3-vexlo python all
    "Code 128 barcode font encoder - Python 3 package"
    "${VEXLO_ABOUT} This package holds the Python module vexlo, which calls the companion library \
VexloSymbolTools through ctypes.")
  # The companion library: Development holds its header and link; the tool,
  # the Python package and the office add-in call it, and it alone (it holds
  # the encoder's code), so they depend on it and not on libvexlofontencoder1.
  list(APPEND CPACK_COMPONENT_DEVELOPMENT_DEPENDS SymbolToolsRuntime)
  list(APPEND CPACK_COMPONENT_TOOL_DEPENDS SymbolToolsRuntime)
  list(APPEND CPACK_COMPONENT_PYTHON_DEPENDS SymbolToolsRuntime)
  vexlo_debian_package(SymbolToolsRuntime libvexlosymboltools1 libs any
    "Code 128 barcode font encoder - GS1 check, refusal reasons and pictures"
    "${VEXLO_ABOUT} This package holds the companion library VexloSymbolTools, which checks GS1 \
element strings against the GS1 application identifiers, says why data cannot be encoded, and draws \
symbols as SVG and PNG pictures. It replaces libvexlogs1check1.")
  # It carries the GS1 check of version 1.0's libvexlogs1check1, which
  # nothing uses any more: an upgrade removes it.
  set(CPACK_DEBIAN_SYMBOLTOOLSRUNTIME_PACKAGE_BREAKS "libvexlogs1check1 (<< 1.1.0)")

  # Dependents of a library get a versioned dependency on it: shlibs (for
  # every package with a shared library) and a symbols file with the version
  # that brought each symbol. The dynamic linker's cache is renewed by
  # dpkg's ldconfig trigger.
  set(CPACK_DEBIAN_PACKAGE_GENERATE_SHLIBS ON)
  set(CPACK_DEBIAN_PACKAGE_GENERATE_SHLIBS_POLICY ">=")
  # The symbols files come from tables/exports.tsv (cmake/SharedLibrary.cmake).
  set(CPACK_DEBIAN_RUNTIME_PACKAGE_CONTROL_EXTRA ${VEXLO_EXPORTS_DIR}/debian/VexloFontEncoder/symbols
    ${VEXLO_DEBIAN}/triggers)
  set(CPACK_DEBIAN_SYMBOLTOOLSRUNTIME_PACKAGE_CONTROL_EXTRA ${VEXLO_EXPORTS_DIR}/debian/VexloSymbolTools/symbols
    ${VEXLO_DEBIAN}/triggers)
  set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
  set(CPACK_DEBIAN_PYTHON_PACKAGE_DEPENDS "python3:any")
  set(CPACK_DEBIAN_PYTHON_PACKAGE_CONTROL_EXTRA ${VEXLO_DEBIAN}/python3-vexlo/postinst
    ${VEXLO_DEBIAN}/python3-vexlo/prerm)
  set(CPACK_DEBIAN_FONT_PACKAGE_SHLIBDEPS OFF)
  set(CPACK_DEBIAN_PYTHON_PACKAGE_SHLIBDEPS OFF)

  include(CPack)
endif()
