#include "platform/system/replace_file.h"

#include "platform/system/in_place_writer.h"
#include "platform/system/temporary_file.h"

namespace platform {

std::expected<void, Failure> replaceFile(const QString& path, const QByteArray& bytes) {
    // Told apart from a temporary file that cannot be made: what is refused
    // is not written in place either.
    if (auto replaceable = checkReplaceable(path); !replaceable) {
        return replaceable;
    }
    auto temporary = TemporaryFile::createFor(path);
    if (!temporary) {
        // The folder may refuse new files while the file itself may be
        // written.
        const auto inPlace = writeInPlace(path, bytes);
        if (!inPlace) {
            return std::unexpected(inPlace.error());
        }
        if (*inPlace == InPlaceWrite::Written) {
            return {};
        }
        return std::unexpected(temporary.error());
    }
    if (auto written = temporary->write(bytes); !written) {
        return written;
    }
    if (auto replaced = temporary->replaceTarget(); !replaced) {
        return replaced;
    }
    removeLeftoversFor(path);
    return {};
}

}  // namespace platform
