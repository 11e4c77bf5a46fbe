# Run as a script at build time (cmake -P): writes OUTPUT, a C++ source that
# holds the program's icon as plain pixels for app/icon_pictures.h, from the
# pictures FOLDER/<size>.png for each of SIZES. Decoded here once, the
# pictures need no image reader in the program, nor its search for image
# plugins at every start.
#
#   cmake -DPNGTOPAM=<pngtopam> -DFOLDER=<dir> -DSIZES=16;24 -DOUTPUT=<cpp>
#         -P write_icon_pixels.cmake
set(arrays "")
set(entries "")
foreach(size IN LISTS SIZES)
  # netpbm's pngtopam writes the pixels as they are, after a text header.
  set(pam ${OUTPUT}.${size}.pam)
  execute_process(COMMAND ${PNGTOPAM} -alphapam ${FOLDER}/${size}.png OUTPUT_FILE ${pam}
                  COMMAND_ERROR_IS_FATAL ANY)
  file(READ ${pam} picture HEX)
  file(REMOVE ${pam})
  set(header "P7\nWIDTH ${size}\nHEIGHT ${size}\nDEPTH 4\nMAXVAL 255\nTUPLTYPE RGB_ALPHA\nENDHDR\n")
  string(HEX "${header}" header)
  string(LENGTH "${header}" header_length)
  string(SUBSTRING "${picture}" 0 ${header_length} picture_header)
  string(SUBSTRING "${picture}" ${header_length} -1 pixels)
  string(LENGTH "${pixels}" pixels_length)
  math(EXPR expected_length "${size} * ${size} * 4 * 2")
  if(NOT picture_header STREQUAL header OR NOT pixels_length EQUAL expected_length)
    message(FATAL_ERROR "${FOLDER}/${size}.png is no ${size}x${size} picture with alpha")
  endif()
  string(REGEX REPLACE "(..)" "0x\\1," bytes "${pixels}")
  string(REPEAT "0x..," 16 row)
  string(REGEX REPLACE "(${row})" "\\1\n" bytes "${bytes}")
  string(APPEND arrays "constexpr unsigned char k${size}[]{\n${bytes}};\n")
  string(APPEND entries "    {${size}, k${size}},\n")
endforeach()
file(WRITE ${OUTPUT} "// Made at build time by cmake/write_icon_pixels.cmake.
#include \"app/icon_pictures.h\"

namespace program_icon {
namespace {

${arrays}
constexpr Picture kPictures[]{
${entries}};

}  // namespace

std::span<const Picture> builtInPictures() {
    return kPictures;
}

}  // namespace program_icon
")
