#include "party/party_file.h"

#include "party/record_layout.h"
#include "party/windows1252.h"
#include "platform/system/replace_file.h"
#include "platform/system/window_thread.h"

#include <QtEndian>

namespace party {

static_assert(kSlotCount * record::kSize == kPartyFileSize);

namespace {

void appendInt32(QByteArray& out, std::int32_t value) {
    char bytes[sizeof value];
    qToLittleEndian(value, bytes);
    out.append(bytes, sizeof bytes);
}

void appendZeros(QByteArray& out, qsizetype count) {
    out.append(count, '\0');
}

// A text is written whole and padded with zeros to the field width; a longer
// text simply makes the record longer.
void appendTextField(QByteArray& out, const QString& text) {
    const QByteArray bytes = windows1252::encode(text);
    out.append(bytes);
    appendZeros(out, std::max<qsizetype>(0, record::kTextFieldWidth - bytes.size()));
}

void appendRecord(QByteArray& out, const PartyModel& model, int k) {
    const CharacterSlot& slot = model.slot(k);
    for (const int i : model.cellsLabelled(QString::number(k + 1))) {
        appendInt32(out, model.cell(i).x);
        appendInt32(out, model.cell(i).y);
    }
    appendTextField(out, slot.name);
    out.append(record::kFixedBytes.data(), qsizetype{record::kFixedBytes.size()});
    appendTextField(out, slot.class_);
}

}  // namespace

bool hasPartyFileExtension(QStringView fileName) {
    return fileName.endsWith(kPartyFileExtension, Qt::CaseInsensitive);
}

QString withPartyFileExtension(const QString& fileName) {
    return hasPartyFileExtension(fileName) ? fileName : fileName + kPartyFileExtension.toString();
}

QString partyFilePattern() {
    return kPartyFileExtension.toString().prepend(u'*');
}

QByteArray encodePartyFile(const PartyModel& model) {
    QByteArray out;
    out.reserve(kPartyFileSize);
    for (int k = 0; k < kSlotCount; ++k) {
        appendRecord(out, model, k);
    }
    return out;
}

std::expected<void, WriteError> WritePartyFile(const QString& path, const PartyModel& model) {
    platform::expectOffWindowThread("Writing a party file");
    if (auto replaced = platform::replaceFile(path, encodePartyFile(model)); !replaced) {
        return std::unexpected(WriteError{path, replaced.error().reason});
    }
    return {};
}

}  // namespace party
