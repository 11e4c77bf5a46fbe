#pragma once

#include <QByteArray>
#include <QString>

#include <chrono>
#include <expected>
#include <optional>

// Reading a small file whole, such as a party file, from wherever it lies:
// a pipe or a device in its place, or a network share that no longer
// answers, must not hold the program up.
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
        // It did not answer in time; `reason` says so.
        NoAnswer,
    };
    Why why;
    QString reason;
    std::optional<qint64> size;
};

// Reads the file at `path`, of at most `maxSize` bytes. What is opened is
// checked, not the path before: opening never waits (not for a pipe's
// writer either), and only an ordinary file is read. The reading runs on a
// thread of its own and is waited for `wait` at most, while the windows
// repaint (see events.h); a thread that the system keeps for good is left.
[[nodiscard]] std::expected<QByteArray, SmallFileRefusal> readSmallFile(
    const QString& path, qint64 maxSize, std::chrono::milliseconds wait = std::chrono::seconds(3));

}  // namespace platform
