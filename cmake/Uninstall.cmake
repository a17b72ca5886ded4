# Removes every file of an install manifest (cmake -DMANIFEST=... -P) under
# $ENV{DESTDIR}, as the install put them, and the game's own directories
# once they are empty, saying each file it removes. The manifest lists the
# paths without DESTDIR; only `make install` writes it (the package is made
# in a tree of its own). No manifest, nothing removed: it refuses.
if(NOT EXISTS "${MANIFEST}")
  message(FATAL_ERROR "Nothing to uninstall: ${MANIFEST} is missing (make install writes it).")
endif()
file(STRINGS "${MANIFEST}" installed)
list(LENGTH installed listedCount)
set(removedCount 0)
foreach(listed IN LISTS installed)
  set(path "$ENV{DESTDIR}${listed}")
  if(IS_SYMLINK "${path}" OR EXISTS "${path}")
    file(REMOVE "${path}")
    message(STATUS "Removed ${path}")
    math(EXPR removedCount "${removedCount} + 1")
  else()
    message(STATUS "Not there: ${path}")
  endif()
  get_filename_component(dir "${path}" DIRECTORY)
  get_filename_component(dirName "${dir}" NAME)
  if(dirName STREQUAL "lettermosaic" AND IS_DIRECTORY "${dir}")
    file(GLOB left LIST_DIRECTORIES true "${dir}/*" "${dir}/.*")
    if(NOT left)
      file(REMOVE_RECURSE "${dir}")
    endif()
  endif()
endforeach()
if(removedCount EQUAL 0)
  message(FATAL_ERROR "Nothing removed: none of the ${listedCount} files that ${MANIFEST} lists "
    "is under DESTDIR='$ENV{DESTDIR}'.")
endif()
message(STATUS "Removed ${removedCount} of the ${listedCount} files that ${MANIFEST} lists.")
