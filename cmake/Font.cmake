# The matching TrueType font and the same font as WOFF2 for web pages,
# generated with fontTools from the bar-pattern list. Sets VEXLO_FONT and
# VEXLO_WEB_FONT to the files made; WOFF2 needs brotli (python3-brotli).
if(VEXLO_PYTHON)
  execute_process(COMMAND ${VEXLO_PYTHON} -c "import fontTools"
    RESULT_VARIABLE VEXLO_NO_FONTTOOLS OUTPUT_QUIET ERROR_QUIET)
  execute_process(COMMAND ${VEXLO_PYTHON} -c "import brotli"
    RESULT_VARIABLE VEXLO_NO_BROTLI OUTPUT_QUIET ERROR_QUIET)
endif()
if(VEXLO_PYTHON AND NOT VEXLO_NO_FONTTOOLS)
  set(VEXLO_FONT ${PROJECT_BINARY_DIR}/VexloCode128.ttf)
  # What the font serves of each Windows code page, and where two of them clash.
  set(VEXLO_FONT_REPORT ${PROJECT_BINARY_DIR}/VexloCode128-code-pages.txt)
  set(VEXLO_FONT_COMMAND ${VEXLO_PYTHON} ${PROJECT_SOURCE_DIR}/font/make_font.py
    --patterns ${PROJECT_SOURCE_DIR}/src/code128/Code128Patterns.inc --output ${VEXLO_FONT}
    --report ${VEXLO_FONT_REPORT})
  if(NOT VEXLO_NO_BROTLI)
    set(VEXLO_WEB_FONT ${PROJECT_BINARY_DIR}/VexloCode128.woff2)
    list(APPEND VEXLO_FONT_COMMAND --woff2 ${VEXLO_WEB_FONT})
  else()
    message(WARNING "python3-brotli not found under /usr/bin/python3: VexloCode128.woff2 is not built")
  endif()
  add_custom_command(OUTPUT ${VEXLO_FONT} ${VEXLO_WEB_FONT} ${VEXLO_FONT_REPORT}
    COMMAND ${VEXLO_FONT_COMMAND}
    DEPENDS ${PROJECT_SOURCE_DIR}/font/make_font.py ${PROJECT_SOURCE_DIR}/src/code128/Code128Patterns.inc
    COMMENT "Generating VexloCode128.ttf")
  add_custom_target(font ALL DEPENDS ${VEXLO_FONT} ${VEXLO_WEB_FONT})
else()
  message(WARNING "python3-fonttools not found under /usr/bin/python3: VexloCode128.ttf is not built")
endif()
