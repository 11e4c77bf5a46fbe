#include "party/party_file.h"

#include "party/in_place_writer.h"
#include "party/windows1252.h"

#include <QFileInfo>
#include <QSaveFile>
#include <QtEndian>

#ifdef Q_OS_UNIX
#include <sys/stat.h>

#include <cerrno>
#include <cstring>
#endif

namespace party {
namespace {

constexpr qsizetype kTextFieldWidth = 9;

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
    appendZeros(out, std::max<qsizetype>(0, kTextFieldWidth - bytes.size()));
}

void appendRecord(QByteArray& out, const PartyModel& model, int k) {
    const CharacterSlot& slot = model.slot(k);
    for (const int i : model.cellsLabelled(QString::number(k + 1))) {
        appendInt32(out, model.cell(i).x);
        appendInt32(out, model.cell(i).y);
    }
    appendTextField(out, slot.name);
    appendInt32(out, 1);
    appendZeros(out, 8);
    out.append('\x0A');
    appendZeros(out, 7 + 24);
    appendTextField(out, slot.class_);
}

// Qt gives the new file the permissions of the one it replaces; those of a
// pipe or socket (often rwx for everyone) make no sense on a party file.
std::expected<void, WriteError> giveNewFilePermissionsIfSpecial(QSaveFile& file,
                                                                const QString& path) {
#ifdef Q_OS_UNIX
    const QFileInfo replaced(path);
    if (!replaced.exists() || replaced.isFile()) {
        return {};
    }
    // Reading the umask means setting it; files are made only on the UI
    // thread (the drive list's helper threads only ask volumes about
    // themselves), so none is made meanwhile.
    const mode_t mask = ::umask(0);
    ::umask(mask);
    if (::fchmod(file.handle(), 0666 & ~mask) != 0) {
        return std::unexpected(WriteError{path, QString::fromLocal8Bit(std::strerror(errno))});
    }
#else
    Q_UNUSED(file);
    Q_UNUSED(path);
#endif
    return {};
}

}  // namespace

QByteArray encodePartyFile(const PartyModel& model) {
    QByteArray out;
    out.reserve(kPartyFileSize);
    for (int k = 0; k < kSlotCount; ++k) {
        appendRecord(out, model, k);
    }
    return out;
}

std::expected<void, WriteError> WritePartyFile(const QString& path, const PartyModel& model) {
    const QByteArray bytes = encodePartyFile(model);
    QSaveFile file(path);
    // Unbuffered: Qt 6.4's QSaveFile commits even when flushing its buffer
    // fails at commit time (a full disk), which would replace the old party
    // with a truncated file. Writing straight through reports it here.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered)) {
        // The temporary file could not be made. Qt's own fallback for this
        // cuts the file to nothing before writing and waits on a pipe.
        if (file.error() == QFileDevice::OpenError) {
            const InPlaceWrite inPlace = writeInPlace(path, bytes);
            if (inPlace.outcome == InPlaceWrite::Outcome::Written) {
                return {};
            }
            if (inPlace.outcome == InPlaceWrite::Outcome::Failed) {
                return std::unexpected(WriteError{path, inPlace.reason});
            }
        }
        return std::unexpected(WriteError{path, file.errorString()});
    }
    if (auto permitted = giveNewFilePermissionsIfSpecial(file, path); !permitted) {
        return permitted;
    }
    // An uncommitted QSaveFile removes its temporary file and leaves the
    // target untouched.
    if (file.write(bytes) != bytes.size()) {
        return std::unexpected(WriteError{path, file.errorString()});
    }
    if (!file.commit()) {
        return std::unexpected(WriteError{path, file.errorString()});
    }
    return {};
}

}  // namespace party
