#include "party/party_reader.h"

#include "party/party_file.h"
#include "party/record_layout.h"
#include "party/windows1252.h"
#include "platform/system/small_file_reader.h"

#include <QLocale>
#include <QtEndian>

#include <algorithm>
#include <array>
#include <optional>

namespace party {
namespace {

using record::kClassOffset;
using record::kFixedBytes;
using record::kFixedOffset;
using record::kNameOffset;
using record::kTextFieldWidth;
using record::kXOffset;
using record::kYOffset;
constexpr qsizetype kRecordSize = record::kSize;

// Numbers in messages are grouped by thousands, as "1,024".
QString number(qint64 value) {
    return QLocale(QLocale::English).toString(value);
}

QString hexDigits(char byte) {
    return QStringLiteral("%1")
        .arg(static_cast<unsigned char>(byte), 2, 16, QLatin1Char('0'))
        .toUpper();
}

QString hexByte(char byte) {
    return QStringLiteral("0x") + hexDigits(byte);
}

QString sizeRefusal(const QString& size) {
    return QStringLiteral("not a party file: %1, a party has %2").arg(size, number(kPartyFileSize));
}

QString byteCount(qint64 count) {
    return count == 1 ? QStringLiteral("1 byte") : number(count) + QStringLiteral(" bytes");
}

// The name boxes refuse control characters, so a party holds none.
bool isControl(char byte) {
    return QChar::category(windows1252::decode(byte)) == QChar::Other_Control;
}

// A text as a message shows it: control characters by their byte value.
QString shown(QByteArrayView bytes) {
    QString text;
    for (const char byte : bytes) {
        text += isControl(byte) ? QStringLiteral("\\x") + hexDigits(byte)
                                : windows1252::decode(QByteArrayView(&byte, 1));
    }
    return text;
}

// The text of a field: its bytes before the first zero.
QByteArrayView textIn(QByteArrayView field) {
    const qsizetype end = field.indexOf('\0');
    return end < 0 ? field : field.first(end);
}

// One character's bytes, checked field by field. Messages name the character
// as the user counts them and give single bytes by their offset in the file.
class Record {
public:
    Record(QByteArrayView file, int slot)
        : bytes_(file.sliced(slot * kRecordSize, kRecordSize)), slot_(slot) {}

    std::expected<int, QString> cell() const {
        const auto x = qFromLittleEndian<qint32>(bytes_.data() + kXOffset);
        const auto y = qFromLittleEndian<qint32>(bytes_.data() + kYOffset);
        for (int i = 0; i < kCellCount; ++i) {
            if (cellX.at(static_cast<std::size_t>(i)) == x &&
                cellY.at(static_cast<std::size_t>(i)) == y) {
                return i;
            }
        }
        return std::unexpected(QStringLiteral("%1 stands on no cell of the formation (x %2, y %3)")
                                   .arg(character(), number(x), number(y)));
    }

    // Name, fixed bytes and class, in file order.
    std::expected<CharacterSlot, QString> slot() const {
        auto name = this->name();
        if (!name) {
            return std::unexpected(name.error());
        }
        if (auto error = fixedBytesError()) {
            return std::unexpected(*error);
        }
        auto characterClass = class_();
        if (!characterClass) {
            return std::unexpected(characterClass.error());
        }
        return CharacterSlot{*name, *characterClass};
    }

private:
    std::expected<QString, QString> name() const {
        const QByteArrayView field = bytes_.sliced(kNameOffset, kTextFieldWidth);
        const QByteArrayView text = textIn(field);
        if (text.size() > kMaxNameLength) {
            return std::unexpected(QStringLiteral("%1's name is longer than %2 characters")
                                       .arg(character(), number(kMaxNameLength)));
        }
        const auto* control = std::find_if(text.begin(), text.end(), isControl);
        if (control != text.end()) {
            return std::unexpected(
                QStringLiteral("%1's name holds a control character (%2 at offset %3)")
                    .arg(character(), hexByte(*control),
                         number(fileOffset(kNameOffset + (control - text.begin())))));
        }
        if (auto error =
                paddingError(field, kNameOffset, QStringLiteral("%1's name").arg(character()))) {
            return std::unexpected(*error);
        }
        return windows1252::decode(text);
    }

    std::optional<QString> fixedBytesError() const {
        const QByteArrayView fixed = bytes_.sliced(kFixedOffset, qsizetype{kFixedBytes.size()});
        const auto [found, expected] =
            std::mismatch(fixed.begin(), fixed.end(), kFixedBytes.begin());
        if (found == fixed.end()) {
            return std::nullopt;
        }
        return QStringLiteral("%1's record has %2 at offset %3, where a party has %4")
            .arg(character(), hexByte(*found),
                 number(fileOffset(kFixedOffset + (found - fixed.begin()))), hexByte(*expected));
    }

    std::expected<QString, QString> class_() const {
        const QByteArrayView field = bytes_.sliced(kClassOffset, kTextFieldWidth);
        const QByteArrayView text = textIn(field);
        const QString decoded = windows1252::decode(text);
        if (std::find(kClassOptions.begin(), kClassOptions.end(), decoded) == kClassOptions.end()) {
            return std::unexpected(
                text.isEmpty()
                    ? QStringLiteral("%1 has no class").arg(character())
                    : QStringLiteral("%1's class is \"%2\"").arg(character(), shown(text)));
        }
        if (auto error =
                paddingError(field, kClassOffset,
                             QStringLiteral("%1's class \"%2\"").arg(character(), decoded))) {
            return std::unexpected(*error);
        }
        return decoded;
    }

    // A text is followed by zeros up to the end of its field.
    std::optional<QString> paddingError(QByteArrayView field, qsizetype fieldOffset,
                                        const QString& what) const {
        const qsizetype textSize = textIn(field).size();
        const QByteArrayView padding = field.sliced(textSize);
        const auto* found =
            std::find_if(padding.begin(), padding.end(), [](char byte) { return byte != '\0'; });
        if (found == padding.end()) {
            return std::nullopt;
        }
        return QStringLiteral("%1 is followed by %2 at offset %3, where a party has 0x00")
            .arg(what, hexByte(*found),
                 number(fileOffset(fieldOffset + textSize + (found - padding.begin()))));
    }

    QString character() const { return QStringLiteral("character %1").arg(slot_ + 1); }
    qsizetype fileOffset(qsizetype offsetInRecord) const {
        return slot_ * kRecordSize + offsetInRecord;
    }

    QByteArrayView bytes_;
    int slot_;
};

}  // namespace

std::expected<PartyModel, QString> decodePartyFile(QByteArrayView bytes) {
    if (bytes.size() != kPartyFileSize) {
        return std::unexpected(sizeRefusal(byteCount(bytes.size())));
    }
    std::array<QString, kCellCount> labels;
    std::array<CharacterSlot, kSlotCount> characters;
    for (int k = 0; k < kSlotCount; ++k) {
        const Record record(bytes, k);
        const auto cell = record.cell();
        if (!cell) {
            return std::unexpected(cell.error());
        }
        QString& label = labels.at(static_cast<std::size_t>(*cell));
        if (!label.isEmpty()) {
            return std::unexpected(QStringLiteral("characters %1 and %2 stand on the same cell")
                                       .arg(label)
                                       .arg(k + 1));
        }
        label = QString::number(k + 1);
        auto slot = record.slot();
        if (!slot) {
            return std::unexpected(slot.error());
        }
        characters.at(static_cast<std::size_t>(k)) = *std::move(slot);
    }

    std::array<QStringView, kCellCount> labelViews;
    std::copy(labels.begin(), labels.end(), labelViews.begin());
    PartyModel model(labelViews);
    for (int k = 0; k < kSlotCount; ++k) {
        model.setName(k, characters.at(static_cast<std::size_t>(k)).name);
        model.setClass(k, characters.at(static_cast<std::size_t>(k)).class_);
    }
    return model;
}

std::expected<PartyModel, ReadError> ReadPartyFile(const QString& path) {
    auto refused = [&path](const QString& reason) {
        return std::unexpected(ReadError{path, reason});
    };

    const auto bytes = platform::readSmallFile(path, kMaxPartyFileRead);
    if (!bytes) {
        using Why = platform::SmallFileRefusal::Why;
        const platform::SmallFileRefusal& refusal = bytes.error();
        switch (refusal.why) {
        case Why::Folder:
            return refused(QStringLiteral("not a party file: a folder"));
        case Why::NotRegularFile:
            return refused(QStringLiteral("not a party file: not a regular file"));
        case Why::TooLarge:
            return refused(sizeRefusal(refusal.size ? byteCount(*refusal.size)
                                                    : QStringLiteral("more than ") +
                                                          byteCount(kMaxPartyFileRead)));
        case Why::CannotRead:
            break;
        }
        return refused(refusal.reason);
    }
    auto party = decodePartyFile(*bytes);
    if (!party) {
        return refused(party.error());
    }
    return *std::move(party);
}

}  // namespace party
