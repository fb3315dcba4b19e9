# vexlo_shared_library(TARGET EXPORTS_MAP DEF_FILE [NAME@BYTES ...]): a shared
# library that exports only the functions its export list names.
#
# On Linux: libTARGET.so.MAJOR, the version script EXPORTS_MAP hiding every
# other symbol, and (in plain builds) nothing left undefined.
#
# On Windows: a DLL that loads on any Windows without MinGW's DLLs (the
# compiler's runtime and zlib linked in), named in its export table as
# DEF_FILE says, without a "lib" prefix. On 32-bit Windows the functions are
# __stdcall: DEF_FILE names them plainly and the NAME@BYTES given are the
# decorated names that callers of the import library refer to, so the import
# library is made anew with them.
function(vexlo_shared_library target exports_map def_file)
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
  target_sources(${target} PRIVATE ${PROJECT_SOURCE_DIR}/src/entry/DllMain.cpp ${def_file})
  set_target_properties(${target} PROPERTIES PREFIX "" IMPORT_PREFIX "")
  target_link_options(${target} PRIVATE -static-libgcc -static-libstdc++ -static -Wl,--kill-at)
  if(CMAKE_SIZEOF_VOID_P EQUAL 4)
    target_link_options(${target} PRIVATE -Wl,--enable-stdcall-fixup)
    set(decorated ${PROJECT_BINARY_DIR}/${target}32.def)
    list(JOIN ARGN "\n    " exports)
    file(WRITE ${decorated} "LIBRARY ${target}\nEXPORTS\n    ${exports}\n")
    find_program(VEXLO_DLLTOOL ${VEXLO_MINGW_TRIPLE}-dlltool REQUIRED)
    add_custom_command(TARGET ${target} POST_BUILD
      COMMAND ${VEXLO_DLLTOOL} --kill-at --dllname ${target}.dll --def ${decorated}
        --output-lib $<TARGET_LINKER_FILE:${target}>)
  endif()
endfunction()
