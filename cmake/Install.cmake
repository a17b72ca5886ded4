# What `make install` puts under DESTDIR/PREFIX, the uninstall target that
# takes it away again, and the Debian package of the same files.
include(GNUInstallDirs)

set(LETTERMOSAIC_MAINTAINER "Lettermosaic developers <lettermosaic@example.org>" CACHE STRING
  "Maintainer named by the Debian package, its changelog and its copyright file")

# The documents as a distribution ships them: manual pages and changelog
# compressed with gzip -9n (no name, no time stamp: the same bytes on every
# build), the copyright file in Debian's machine-readable format.
find_program(LM_GZIP gzip REQUIRED)
set(LM_DOC_BUILD_DIR ${CMAKE_BINARY_DIR}/doc)
configure_file(${PROJECT_SOURCE_DIR}/packaging/copyright ${LM_DOC_BUILD_DIR}/copyright @ONLY)
configure_file(${PROJECT_SOURCE_DIR}/packaging/changelog ${LM_DOC_BUILD_DIR}/changelog @ONLY)
set(LM_GZIPPED_DOCS "")
foreach(source IN ITEMS
    ${PROJECT_SOURCE_DIR}/man/lettermosaic.6
    ${PROJECT_SOURCE_DIR}/man/lettermosaic-library.1
    ${LM_DOC_BUILD_DIR}/changelog)
  get_filename_component(name ${source} NAME)
  set(gzipped ${LM_DOC_BUILD_DIR}/${name}.gz)
  add_custom_command(OUTPUT ${gzipped}
    COMMAND sh -c "\"$0\" -9n <\"$1\" >\"$2\"" ${LM_GZIP} ${source} ${gzipped}
    DEPENDS ${source}
    VERBATIM)
  list(APPEND LM_GZIPPED_DOCS ${gzipped})
endforeach()
add_custom_target(lettermosaic_docs ALL DEPENDS ${LM_GZIPPED_DOCS})

install(TARGETS lettermosaic lettermosaic-library RUNTIME DESTINATION games)
install(FILES ${LM_MOSAI_DAT} DESTINATION ${CMAKE_INSTALL_DATADIR}/games/lettermosaic)
install(FILES ${LM_DOC_BUILD_DIR}/lettermosaic.6.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man6)
install(FILES ${LM_DOC_BUILD_DIR}/lettermosaic-library.1.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
install(FILES ${LM_DOC_BUILD_DIR}/copyright ${LM_DOC_BUILD_DIR}/changelog.gz
  DESTINATION ${CMAKE_INSTALL_DOCDIR})

# CMake has no uninstall: remove what the last install listed in its manifest.
add_custom_target(uninstall
  COMMAND ${CMAKE_COMMAND} -DMANIFEST=${CMAKE_BINARY_DIR}/install_manifest.txt
          -P ${PROJECT_SOURCE_DIR}/cmake/Uninstall.cmake
  COMMENT "Removing the installed files")

# The Debian package. It comes from a tree of its own (the preset `deb`,
# which `make deb` builds), built with the shared tables its maintainer
# scripts set up: packaging any other tree is refused (cmake/PackageCheck.cmake).
set(CPACK_LM_SHARED_SCORES_DIR "${LETTERMOSAIC_SHARED_SCORES_DIR}")
set(CPACK_PROJECT_CONFIG_FILE ${PROJECT_SOURCE_DIR}/cmake/PackageCheck.cmake)
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME lettermosaic)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_CONTACT "${LETTERMOSAIC_MAINTAINER}")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "cryptogram game for the colour text terminal")
# One line of the control file each (dpkg shows them as they are).
set(CPACK_PACKAGE_DESCRIPTION [=[
A quote from a famous person is drawn from a quote library and every letter
gets its own two-digit code; move over the blanks and type letters. Easy and
hard games, a top-ten table for each that the players of the machine share,
and a printout of the puzzle with its answer key.
]=])
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)  # libc, libstdc++ and ncursesw from the binaries
set(CPACK_DEBIAN_PACKAGE_SUGGESTS cups-client)
set(CPACK_DEBIAN_PACKAGE_CONTROL_EXTRA
  ${PROJECT_SOURCE_DIR}/packaging/postinst ${PROJECT_SOURCE_DIR}/packaging/postrm)
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
set(CPACK_PACKAGE_DIRECTORY ${CMAKE_BINARY_DIR}/package)
include(CPack)
