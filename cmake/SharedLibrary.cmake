# The export lists of both libraries, made from tables/exports.tsv into
# exports/ of the build tree when the project is configured (and again when
# the table changes): version scripts, .def files, the decorated 32-bit
# names, the Debian symbols files and VEXLO_WASM_EXPORTS.
set(VEXLO_EXPORTS_DIR ${PROJECT_BINARY_DIR}/exports)
execute_process(
  COMMAND ${VEXLO_PYTHON} ${PROJECT_SOURCE_DIR}/tables/generate_exports.py ${VEXLO_EXPORTS_DIR}
    ${PROJECT_VERSION_MAJOR}
  RESULT_VARIABLE vexlo_exports_result)
if(NOT vexlo_exports_result EQUAL 0)
  message(FATAL_ERROR "tables/generate_exports.py could not make the export lists")
endif()
set_property(DIRECTORY ${PROJECT_SOURCE_DIR} APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS
  ${PROJECT_SOURCE_DIR}/tables/exports.tsv ${PROJECT_SOURCE_DIR}/tables/generate_exports.py
  ${PROJECT_SOURCE_DIR}/tables/tables.py)
include(${VEXLO_EXPORTS_DIR}/exports.cmake)

# vexlo_shared_library(TARGET): a shared library that exports only the
# functions tables/exports.tsv gives it.
#
# On Linux: libTARGET.so.MAJOR, the version script hiding every other
# symbol, and (in plain builds) nothing left undefined.
#
# On Windows: a DLL that loads on any Windows without MinGW's DLLs (the
# compiler's runtime and zlib linked in), named in its export table as its
# .def file says, without a "lib" prefix. On 32-bit Windows the functions are
# __stdcall: the .def file names them plainly and the import library is made
# anew from the decorated names that its callers refer to.
function(vexlo_shared_library target)
  set(exports_map ${VEXLO_EXPORTS_DIR}/${target}.map)
  if(NOT WIN32)
    set_target_properties(${target} PROPERTIES
      VERSION ${PROJECT_VERSION}
      SOVERSION ${PROJECT_VERSION_MAJOR}
      LINK_DEPENDS ${exports_map})
    target_link_options(${target} PRIVATE -Wl,--version-script=${exports_map} -Wl,--as-needed)
    if(NOT VEXLO_SANITIZE AND NOT VEXLO_FUZZ)
      # Sanitizer runtimes and the fuzzer's coverage hooks are resolved from
      # the executable, so only plain builds can insist that the library
      # needs nothing undefined.
      target_link_options(${target} PRIVATE -Wl,--no-undefined)
    endif()
    return()
  endif()
  target_sources(${target} PRIVATE ${PROJECT_SOURCE_DIR}/src/entry/DllMain.cpp ${VEXLO_EXPORTS_DIR}/${target}.def)
  set_target_properties(${target} PROPERTIES PREFIX "" IMPORT_PREFIX "")
  target_link_options(${target} PRIVATE -static-libgcc -static-libstdc++ -static -Wl,--kill-at)
  if(CMAKE_SIZEOF_VOID_P EQUAL 4)
    target_link_options(${target} PRIVATE -Wl,--enable-stdcall-fixup)
    find_program(VEXLO_DLLTOOL ${VEXLO_MINGW_TRIPLE}-dlltool REQUIRED)
    add_custom_command(TARGET ${target} POST_BUILD
      COMMAND ${VEXLO_DLLTOOL} --kill-at --dllname ${target}.dll --def ${VEXLO_EXPORTS_DIR}/${target}32.def
        --output-lib $<TARGET_LINKER_FILE:${target}>)
  endif()
endfunction()
