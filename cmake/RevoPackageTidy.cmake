# SPDX-License-Identifier: GPL-3.0-or-later
# Run by cpack in the staging folder: manual pages compressed without time stamps.
file(GLOB_RECURSE _pages "${CPACK_TEMPORARY_DIRECTORY}/*/share/man/*")
foreach(page ${_pages})
  if(NOT page MATCHES "\\.gz$")
    execute_process(COMMAND gzip -n -9 -f "${page}" RESULT_VARIABLE _failed)
    if(_failed)
      message(FATAL_ERROR "cannot compress ${page}")
    endif()
  endif()
endforeach()
