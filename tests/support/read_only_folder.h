#pragma once

#include <QFile>
#include <QString>

#ifdef Q_OS_LINUX
#include <linux/capability.h>
#include <sys/syscall.h>
#include <unistd.h>
#endif

namespace test_support {

// A folder that refuses new entries while this lives, also to a test that
// runs as root: its write permission goes, and root's power to override
// permissions is set aside on this thread (only set aside: it comes back at
// the end). Check `refusesNewFiles()` before relying on it.
class ReadOnlyFolder {
public:
    explicit ReadOnlyFolder(const QString& folder) : folder_(folder) {
        QFile::setPermissions(folder_, kReadOnly);
        setAsideOverride();
    }
    ~ReadOnlyFolder() {
        restoreOverride();
        QFile::setPermissions(folder_, kReadOnly | QFile::WriteOwner);
    }
    ReadOnlyFolder(const ReadOnlyFolder&) = delete;
    ReadOnlyFolder& operator=(const ReadOnlyFolder&) = delete;

    // False on a file system without permissions, or where the override
    // could not be set aside.
    bool refusesNewFiles() const {
        QFile probe(folder_ + QStringLiteral("/probe"));
        if (probe.open(QIODevice::WriteOnly | QIODevice::NewOnly)) {
            probe.remove();
            return false;
        }
        return true;
    }

private:
    static constexpr QFile::Permissions kReadOnly = QFile::ReadOwner | QFile::ExeOwner |
                                                    QFile::ReadGroup | QFile::ExeGroup |
                                                    QFile::ReadOther | QFile::ExeOther;

#ifdef Q_OS_LINUX
    void setAsideOverride() {
        __user_cap_header_struct header{_LINUX_CAPABILITY_VERSION_3, 0};
        if (syscall(SYS_capget, &header, saved_) != 0 ||
            (saved_[0].effective & kOverrideBit) == 0) {
            return;
        }
        __user_cap_data_struct without[2] = {saved_[0], saved_[1]};
        without[0].effective &= ~kOverrideBit;
        setAside_ = syscall(SYS_capset, &header, without) == 0;
    }
    void restoreOverride() {
        if (setAside_) {
            __user_cap_header_struct header{_LINUX_CAPABILITY_VERSION_3, 0};
            syscall(SYS_capset, &header, saved_);
        }
    }

    static constexpr __u32 kOverrideBit = 1u << CAP_DAC_OVERRIDE;
    __user_cap_data_struct saved_[2] = {};
    bool setAside_ = false;
#else
    void setAsideOverride() {}
    void restoreOverride() {}
#endif

    QString folder_;
};

}  // namespace test_support
