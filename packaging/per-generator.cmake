# Read by cpack once per generator (CPACK_PROJECT_CONFIG_FILE).
#
# The .deb installs everything but the portable parts. The archive is a game
# folder to unpack anywhere: the program in bin/, an empty Saves/ beside it
# (where the save dialog starts) and a README, all in one top folder.
if(CPACK_GENERATOR STREQUAL "TGZ")
  set(CPACK_ARCHIVE_COMPONENT_INSTALL ON)
  set(CPACK_COMPONENTS_ALL program portable)
  set(CPACK_COMPONENTS_GROUPING ALL_COMPONENTS_IN_ONE)
  set(CPACK_COMPONENT_INCLUDE_TOPLEVEL_DIRECTORY ON)
  set(CPACK_PACKAGE_FILE_NAME ${CPACK_ARCHIVE_FILE_NAME})
endif()
