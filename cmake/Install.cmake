# What `make install` puts under DESTDIR/PREFIX, the uninstall target that
# takes it away again, and the Debian package of the same files.
include(GNUInstallDirs)

install(TARGETS lettermosaic lettermosaic-library RUNTIME DESTINATION games)
install(FILES ${LM_MOSAI_DAT} DESTINATION ${CMAKE_INSTALL_DATADIR}/games/lettermosaic)
install(FILES ${PROJECT_SOURCE_DIR}/man/lettermosaic.6 DESTINATION ${CMAKE_INSTALL_MANDIR}/man6)
install(FILES ${PROJECT_SOURCE_DIR}/man/lettermosaic-library.1 DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)

# CMake has no uninstall: remove what the last install listed in its manifest.
add_custom_target(uninstall
  COMMAND ${CMAKE_COMMAND} -DMANIFEST=${CMAKE_BINARY_DIR}/install_manifest.txt
          -P ${PROJECT_SOURCE_DIR}/cmake/Uninstall.cmake
  COMMENT "Removing the installed files")

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME lettermosaic)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_CONTACT "Lettermosaic developers <lettermosaic@localhost>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "cryptogram game for the colour text terminal")
set(CPACK_PACKAGE_DESCRIPTION
    "A quote from a famous person is drawn from a quote library and every letter gets its own \
two-digit code; move over the blanks and type letters. Easy and hard games, a top-ten table \
for each, and a printout of the puzzle with its answer key.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)  # libc, libstdc++ and ncursesw from the binaries
set(CPACK_DEBIAN_PACKAGE_SUGGESTS cups-client)
set(CPACK_PACKAGE_DIRECTORY ${CMAKE_BINARY_DIR}/package)
include(CPack)
