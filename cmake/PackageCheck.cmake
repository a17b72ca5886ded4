# Read by cpack before it packs: the maintainer scripts set up the shared
# tables in /var/games/lettermosaic, so the game in the package must have
# been built to use them (the preset `deb`, which `make deb` builds).
if(NOT CPACK_LM_SHARED_SCORES_DIR STREQUAL "/var/games/lettermosaic")
  message(FATAL_ERROR
    "This tree's game is built with LETTERMOSAIC_SHARED_SCORES_DIR='${CPACK_LM_SHARED_SCORES_DIR}', "
    "but the package shares its tables in /var/games/lettermosaic: make the package with `make deb`.")
endif()
