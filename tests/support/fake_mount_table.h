#pragma once

#include <QFile>
#include <QStringList>
#include <QTemporaryDir>
#include <QTest>

namespace test_support {

// A mount table in the format of /proc/self/mountinfo, in a file of its own,
// that lists the folders a test names as mounted disks. Unmounting one takes
// its line out and leaves the folder behind, as a mount point stays behind
// on the volume that holds it.
class FakeMountTable {
public:
    explicit FakeMountTable(QStringList mountPoints) : mounted_(std::move(mountPoints)) { write(); }

    QString path() const { return folder_.filePath(QStringLiteral("mountinfo")); }

    void mount(const QString& mountPoint) {
        mounted_ << mountPoint;
        write();
    }

    void unmount(const QString& mountPoint) {
        mounted_.removeAll(mountPoint);
        write();
    }

private:
    // The table writes a space or a backslash in a path as an octal escape.
    static QString escaped(QString path) {
        return path.replace(u'\\', QStringLiteral("\\134")).replace(u' ', QStringLiteral("\\040"));
    }

    void write() const {
        QFile table(path());
        QVERIFY(table.open(QIODevice::WriteOnly | QIODevice::Truncate));
        int id = 100;
        for (const QString& mountPoint : mounted_) {
            table.write(QStringLiteral("%1 1 8:%1 / %2 rw,relatime shared:1 - ext4 /dev/sd%1 rw\n")
                            .arg(id++)
                            .arg(escaped(mountPoint))
                            .toUtf8());
        }
    }

    QTemporaryDir folder_;
    QStringList mounted_;
};

}  // namespace test_support
