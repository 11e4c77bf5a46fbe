# The program's icon is drawn once, as packaging/icon.svg; every picture of
# it that the build needs is rendered from that at build time.
#
# render_icon(<png> <size>) renders it <size> pixels square into <png> (its
# folder made as needed); a target of the calling directory that lists
# <png> among its sources or dependencies has it made first.
find_program(RSVG_CONVERT rsvg-convert REQUIRED)

set(PARTY_ICON_SVG ${CMAKE_CURRENT_LIST_DIR}/../packaging/icon.svg)
cmake_path(NORMAL_PATH PARTY_ICON_SVG)

function(render_icon png size)
  cmake_path(GET png PARENT_PATH folder)
  add_custom_command(OUTPUT ${png}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${folder}
    COMMAND ${RSVG_CONVERT} --width ${size} --height ${size} --output ${png} ${PARTY_ICON_SVG}
    DEPENDS ${PARTY_ICON_SVG}
    COMMENT "Rendering the ${size}x${size} icon")
endfunction()
