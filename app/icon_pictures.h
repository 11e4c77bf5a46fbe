#pragma once

#include <span>

namespace program_icon {

// One square picture of the program's icon: `size` × `size` pixels, row by
// row, each four bytes of red, green, blue and alpha (not premultiplied).
struct Picture {
    int size;
    const unsigned char* rgba;
};

// The pictures built into the program, smallest first. The build decodes
// them from the program's drawing, so the program needs no image reader.
std::span<const Picture> builtInPictures();

}  // namespace program_icon
