#include "party/windows1252.h"

#include <QList>

#include <algorithm>
#include <array>

namespace party::windows1252 {
namespace {

// Bytes 0x80..0x9F: the places where Windows-1252 differs from Latin-1.
// The five unassigned bytes map to the control code of the same value, as
// Windows itself does.
// clang-format off
constexpr std::array<char16_t, 32> kHighControls{
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};
// clang-format on

}  // namespace

std::optional<char> encode(char32_t codePoint) {
    if (codePoint < 0x80 || (codePoint >= 0xA0 && codePoint <= 0xFF)) {
        return static_cast<char>(codePoint);
    }
    const auto* found = std::find(kHighControls.begin(), kHighControls.end(), codePoint);
    if (found == kHighControls.end()) {
        return std::nullopt;
    }
    return static_cast<char>(0x80 + (found - kHighControls.begin()));
}

bool canEncode(QStringView text) {
    const QList<uint> codePoints = text.toUcs4();
    return std::all_of(codePoints.begin(), codePoints.end(),
                       [](uint codePoint) { return encode(codePoint).has_value(); });
}

QByteArray encode(QStringView text) {
    QByteArray bytes;
    bytes.reserve(text.size());
    for (const uint codePoint : text.toUcs4()) {
        bytes.append(encode(codePoint).value_or(kReplacement));
    }
    return bytes;
}

char32_t decode(char byte) {
    const auto value = static_cast<unsigned char>(byte);
    if (value < 0x80 || value >= 0xA0) {
        return value;
    }
    return kHighControls.at(value - 0x80u);
}

QString decode(QByteArrayView bytes) {
    QString text;
    text.reserve(bytes.size());
    for (const char byte : bytes) {
        text.append(QChar(static_cast<char16_t>(decode(byte))));
    }
    return text;
}

}  // namespace party::windows1252
