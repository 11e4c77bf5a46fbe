# The Windows resources of the program: its icon, made at build time from
# the same SVG as the Linux icons, its version information from the
# project's version, its application manifest, and the Windows it needs. Included by
# app/CMakeLists.txt for the party-generator target.
include(${PROJECT_SOURCE_DIR}/cmake/render_icon.cmake)
find_program(ICOTOOL icotool REQUIRED)

set(windows_dir ${CMAKE_CURRENT_LIST_DIR})
set(icon_out ${CMAKE_CURRENT_BINARY_DIR}/windows-icon)
set(PARTY_WINDOWS_ICON ${icon_out}/party-generator.ico)

# The sizes Windows asks for in lists, title bars, the task bar and
# Explorer; the largest is kept as PNG inside the .ico, as Windows expects.
set(icon_pngs)
foreach(size 16 24 32 48 64 256)
  set(png ${icon_out}/icon-${size}.png)
  render_icon(${png} ${size})
  list(APPEND icon_pngs ${png})
endforeach()
list(POP_BACK icon_pngs icon_png_256)
# The installer shows the same icon (packaging/windows/CMakeLists.txt).
set_target_properties(party-generator PROPERTIES WINDOWS_ICON ${PARTY_WINDOWS_ICON})
add_custom_command(OUTPUT ${PARTY_WINDOWS_ICON}
  COMMAND ${ICOTOOL} --create --output ${PARTY_WINDOWS_ICON} ${icon_pngs} --raw=${icon_png_256}
  DEPENDS ${icon_pngs} ${icon_png_256}
  COMMENT "Making the Windows icon")

# FILEVERSION takes four numbers; the missing ones are 0.
set(version_numbers)
foreach(part MAJOR MINOR PATCH TWEAK)
  if(PROJECT_VERSION_${part} STREQUAL "")
    list(APPEND version_numbers 0)
  else()
    list(APPEND version_numbers ${PROJECT_VERSION_${part}})
  endif()
endforeach()
list(JOIN version_numbers "," PARTY_VERSION_COMMAS)
list(JOIN version_numbers "." PARTY_VERSION_DOTS)

# The application manifest, filled in with the version and linked in by the
# resource script.
set(PARTY_WINDOWS_MANIFEST ${CMAKE_CURRENT_BINARY_DIR}/party-generator.manifest)
configure_file(${windows_dir}/party-generator.manifest.in ${PARTY_WINDOWS_MANIFEST} @ONLY)

# Qt 6 runs on Windows 10 and later. The headers say so: an older Windows
# refuses the program in its own words ("not a valid Win32 application")
# instead of stopping on a function it does not have.
target_link_options(party-generator PRIVATE
  -Wl,--major-subsystem-version,10 -Wl,--minor-subsystem-version,0
  -Wl,--major-os-version,10 -Wl,--minor-os-version,0)

set(rc ${CMAKE_CURRENT_BINARY_DIR}/party-generator.rc)
configure_file(${windows_dir}/party-generator.rc.in ${rc} @ONLY)
target_sources(party-generator PRIVATE ${rc})
set_source_files_properties(${rc} PROPERTIES OBJECT_DEPENDS
  "${PARTY_WINDOWS_ICON};${PARTY_WINDOWS_MANIFEST}")
