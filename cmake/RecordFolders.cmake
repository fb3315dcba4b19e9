# Runs first when the build is installed: notes which of the folders the
# install writes into, and the folders above them, are there already, so
# that the uninstall target (Uninstall.cmake) removes the folders this
# install makes, once they are empty, and no folder that was there before
# it. VEXLO_FOLDER_RECORD names the record, beside install_manifest.txt;
# the folders come from the DESTINATION of every rule in the install
# scripts, from VEXLO_INSTALL_SCRIPT on through those it includes.
cmake_policy(VERSION 3.20)
set(scripts "${VEXLO_INSTALL_SCRIPT}")
set(candidates "")
while(scripts)
  list(POP_FRONT scripts script)
  file(READ "${script}" text)
  string(REGEX MATCHALL "include\\(\"[^\"]*cmake_install\\.cmake\"\\)" included "${text}")
  foreach(line IN LISTS included)
    string(REGEX REPLACE "include\\(\"([^\"]*)\"\\)" "\\1" line "${line}")
    list(APPEND scripts "${line}")
  endforeach()
  string(REGEX MATCHALL "DESTINATION \"[^\"]*\"" destinations "${text}")
  foreach(folder IN LISTS destinations)
    string(REGEX REPLACE "DESTINATION \"([^\"]*)\"" "\\1" folder "${folder}")
    string(CONFIGURE "${folder}" folder)
    if(IS_ABSOLUTE "${folder}")
      set(folder "$ENV{DESTDIR}${folder}")
    endif()
    while(NOT folder IN_LIST candidates AND NOT folder STREQUAL "/" AND NOT folder STREQUAL "")
      list(APPEND candidates "${folder}")
      get_filename_component(folder "${folder}" DIRECTORY)
    endwhile()
  endforeach()
endwhile()

# A second install before an uninstall finds the folders the first one
# made: they stay the install's.
set(VEXLO_CHECKED_FOLDERS "")
set(VEXLO_PRESENT_FOLDERS "")
if(EXISTS "${VEXLO_FOLDER_RECORD}")
  include("${VEXLO_FOLDER_RECORD}")
endif()
set(checked ${VEXLO_CHECKED_FOLDERS})
set(present "")
foreach(folder IN LISTS candidates)
  if(IS_DIRECTORY "${folder}" AND (folder IN_LIST VEXLO_PRESENT_FOLDERS OR NOT folder IN_LIST VEXLO_CHECKED_FOLDERS))
    list(APPEND present "${folder}")
  endif()
  list(APPEND checked "${folder}")
endforeach()
foreach(folder IN LISTS VEXLO_PRESENT_FOLDERS)
  if(NOT folder IN_LIST candidates)
    list(APPEND present "${folder}")
  endif()
endforeach()
list(REMOVE_DUPLICATES checked)
file(WRITE "${VEXLO_FOLDER_RECORD}"
  "# The folders the last installs of this build tree wrote into and those above them,\n"
  "# and which of them were there before.\n"
  "set(VEXLO_CHECKED_FOLDERS [==[${checked}]==])\n"
  "set(VEXLO_PRESENT_FOLDERS [==[${present}]==])\n")
