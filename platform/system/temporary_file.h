#pragma once

#include "platform/system/failure.h"

#include <QByteArray>
#include <QString>

#include <expected>

// The new file that takes an existing file's place in one step, and the
// ones left behind by copies of the program that ended before that step.
// What a save promises as a whole is told in replace_file.h.
namespace platform {

// Refuses, before anything is written, a target that is not to be replaced:
// a pipe, socket or device, which some other program uses, and a file this
// user may not write to (on Windows one with the read-only attribute),
// which the player keeps as it is. A link, a folder or no file at all is no
// refusal here.
[[nodiscard]] std::expected<void, Failure> checkReplaceable(const QString& target);

// A new ordinary file in the folder of `target`, which replaces the target
// by being renamed over it. Its name is hidden (it starts with a dot) and
// marked as the program's own: the target's name, cut short where needed so
// that the whole fits the system's limit, between the dot and
// ".party-generator-save-" and six letters or digits. It is held from its
// making until it has taken the target's place (a lock on Linux, a handle
// that lets nobody else delete it on Windows), so that no other copy of the
// program removes it as a leftover; unless it has taken the target's place
// it is removed when it goes.
class TemporaryFile {
public:
    // Refuses what checkReplaceable refuses. Takes on the permissions of an
    // ordinary file at `target`, else those of any new file. A failure gives
    // the system's words.
    [[nodiscard]] static std::expected<TemporaryFile, Failure> createFor(const QString& target);

    TemporaryFile(TemporaryFile&& other) noexcept;
    TemporaryFile& operator=(TemporaryFile&&) = delete;
    TemporaryFile(const TemporaryFile&) = delete;
    TemporaryFile& operator=(const TemporaryFile&) = delete;
    ~TemporaryFile();

    // All of `bytes`, on the disk when this returns.
    [[nodiscard]] std::expected<void, Failure> write(const QByteArray& bytes);

    // Renames the file over the target. What stands at the target's name
    // goes, a link included; what a link leads to stays as it is.
    [[nodiscard]] std::expected<void, Failure> replaceTarget();

    const QString& path() const { return path_; }

private:
    TemporaryFile(QString path, QString target, qintptr handle);
    void close();

    QString path_;
    QString target_;
    qintptr handle_;  // a file descriptor, or a Windows HANDLE; -1 when closed
    bool replaced_ = false;
};

// Removes the temporary files that copies of the program left in the folder
// of `target` when they ended before renaming them (killed, power lost),
// whichever file they were to replace. Only ordinary files named as above
// go, and only those no copy holds: one still being written stays. Names
// that only look alike stay, among them those of earlier versions
// (`party.pty~Ab12cD`), which a player may have given a file of their own.
// Safe to run on any thread, beside saves of this or other copies.
void removeLeftoversFor(const QString& target);

}  // namespace platform
