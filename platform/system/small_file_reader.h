#pragma once

#include <QByteArray>
#include <QString>

#include <expected>
#include <optional>

// Reading a small file whole, such as a party file, from wherever it lies:
// a pipe or a device in its place must not hold the program up. A network
// share that no longer answers holds up the reading thread, so this runs on
// a worker (see asking.h).
namespace platform {

// Why a small file was not read.
struct SmallFileRefusal {
    enum class Why {
        // The system's reason is in `reason`.
        CannotRead,
        Folder,
        // A pipe, socket or device.
        NotRegularFile,
        // `size` tells how large, when known: it may grow while being read.
        TooLarge,
    };
    Why why;
    QString reason;
    std::optional<qint64> size;
};

// Reads the file at `path`, of at most `maxSize` bytes. What is opened is
// checked, not the path before: opening never waits (not for a pipe's
// writer either), and only an ordinary file is read.
[[nodiscard]] std::expected<QByteArray, SmallFileRefusal> readSmallFile(const QString& path,
                                                                        qint64 maxSize);

}  // namespace platform
