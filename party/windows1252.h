#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringView>

#include <optional>

// The game reads its texts as Windows-1252, whatever the locale of the machine
// that wrote them, so the party file is encoded and decoded with this fixed
// table.
namespace party::windows1252 {

inline constexpr char kReplacement = '?';

// The byte for one code point, or nothing when the code page has none.
std::optional<char> encode(char32_t codePoint);

bool canEncode(QStringView text);

// One byte per code point; code points without a byte become kReplacement,
// so the byte count always equals the character count.
QByteArray encode(QStringView text);

// The code point of one byte; every byte has one, so decode(encode(c)) == c
// for every code point c that encode accepts.
char32_t decode(char byte);

// One code point per byte.
QString decode(QByteArrayView bytes);

}  // namespace party::windows1252
