#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

namespace platform::mount_table {

// One mounted volume as the system's mount table lists it.
struct Mount {
    QString mountPoint;
    QByteArray fileSystemType;
    // The device, share or name it was mounted from.
    QByteArray source;
};

// The mounts listed in `mountInfo`, text in the format of Linux's
// /proc/self/mountinfo, in their order. Reading it asks no volume anything,
// so a volume that does not answer cannot hold it up. Lines that are not
// in that format are skipped.
QList<Mount> parse(const QByteArray& mountInfo);

}  // namespace platform::mount_table
