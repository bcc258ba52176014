# Removes the files the last `cmake --install` of this build put in place,
# as install_manifest.txt in the build folder lists them. Folders stay: they
# may hold other programs' files.
if(NOT EXISTS install_manifest.txt)
  message(FATAL_ERROR "no install_manifest.txt here: nothing was installed from this build")
endif()
file(STRINGS install_manifest.txt installed)
foreach(file IN LISTS installed)
  if(EXISTS "${file}" OR IS_SYMLINK "${file}")
    message(STATUS "Removing ${file}")
    file(REMOVE "${file}")
  endif()
endforeach()
