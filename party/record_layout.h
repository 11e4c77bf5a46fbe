#pragma once

#include "party/party_model.h"

#include <QtGlobal>

#include <array>

// Where each field of a character's record lies in the party file, for the
// writer and the reader alike: both must agree to the byte.
namespace party::record {

// Names and classes are Windows-1252 text padded with zeros to this width.
inline constexpr qsizetype kTextFieldWidth = 9;

inline constexpr qsizetype kXOffset = 0;
inline constexpr qsizetype kYOffset = 4;
inline constexpr qsizetype kNameOffset = 8;
inline constexpr qsizetype kFixedOffset = kNameOffset + kTextFieldWidth;
// Between name and class every record holds the same bytes: the 32-bit
// integer 1, eight zeros, the byte 10 and thirty-one zeros.
inline constexpr auto kFixedBytes = [] {
    std::array<char, 44> bytes{};
    bytes[0] = 0x01;
    bytes[12] = 0x0A;
    return bytes;
}();
inline constexpr qsizetype kClassOffset = kFixedOffset + qsizetype{kFixedBytes.size()};
inline constexpr qsizetype kSize = kClassOffset + kTextFieldWidth;

}  // namespace party::record
