# vexlo_windows_dll(TARGET DEF_FILE [NAME@BYTES ...]): a DLL that loads on any
# Windows without MinGW's DLLs (the compiler's runtime and zlib linked in),
# named in its export table as DEF_FILE says, without a "lib" prefix. On
# 32-bit Windows the functions are __stdcall: DEF_FILE names them plainly and
# the NAME@BYTES given are the decorated names that callers of the import
# library refer to, so the import library is made anew with them.
function(vexlo_windows_dll target def_file)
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
