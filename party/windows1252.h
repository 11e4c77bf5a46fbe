#pragma once

#include <QByteArray>
#include <QStringView>

#include <optional>

// The game reads its texts as Windows-1252, whatever the locale of the machine
// that wrote them, so the party file is encoded with this fixed table.
namespace party::windows1252 {

inline constexpr char kReplacement = '?';

// The byte for one code point, or nothing when the code page has none.
std::optional<char> encode(char32_t codePoint);

bool canEncode(QStringView text);

// One byte per code point; code points without a byte become kReplacement,
// so the byte count always equals the character count.
QByteArray encode(QStringView text);

}  // namespace party::windows1252
