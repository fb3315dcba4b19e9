# Checks that the VBA module lists the font character of every symbol value,
# and of the stop pattern, exactly as the bar-pattern table does, so that
# the module cannot drift from the library and the font.
#   cmake -DPATTERNS=src/code128/Code128Patterns.inc -DMODULE=office/VexloBarcode.bas
#         -DSTAMP=file -P office/CheckFontTable.cmake
file(STRINGS ${PATTERNS} rows REGEX "^{\"[1-4]+\", 0x[0-9A-F][0-9A-F]},")
set(expected "")
foreach(row IN LISTS rows)
  string(REGEX MATCH "0x([0-9A-F][0-9A-F])" byte "${row}")
  list(APPEND expected ${CMAKE_MATCH_1})
endforeach()

# The constant's string pieces, joined: "C0 21 " & _ "22 ..." & _ ...
file(READ ${MODULE} text)
string(REGEX MATCH "Private Const FontCharacterCodes As String = _[\r\n]+([^\n]*_[\r\n]+)*[^\n]*" constant "${text}")
string(REGEX MATCHALL "\"[^\"]*\"" pieces "${constant}")
string(REPLACE "\"" "" listed "${pieces}")
string(REPLACE ";" "" listed "${listed}")
string(STRIP "${listed}" listed)
string(REPLACE " " ";" listed "${listed}")

list(LENGTH expected count)
math(EXPR stop "${count} - 1")
if(NOT listed STREQUAL expected)
  string(REPLACE ";" " " wanted "${expected}")
  message(FATAL_ERROR "${MODULE}: FontCharacterCodes must list the font characters of ${PATTERNS} "
    "in order:\n${wanted}")
endif()
if(NOT text MATCHES "Private Const StopPattern As Long = ${stop}[\r\n]")
  message(FATAL_ERROR "${MODULE}: StopPattern must be ${stop}, the stop pattern's row in ${PATTERNS}")
endif()
file(WRITE ${STAMP} "${count} font characters\n")
