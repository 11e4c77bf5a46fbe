#pragma once

#include <QByteArray>
#include <QFile>
#include <QTemporaryDir>
#include <QTextStream>
#include <QtGlobal>

namespace test_support {

// Makes a run of tests safe to start any way at all: by CTest, by hand from
// the build folder, over ssh without a display. Windows go to no screen
// unless QT_QPA_PLATFORM names one, and the home folder and every per-user
// folder of the XDG standard are a fresh temporary folder for as long as
// this lives, so nothing reaches the user's own files or settings: not Qt,
// not the libraries below it, not a program the test starts. The runtime
// folder (sockets such as a session's buses) is one of its own too, private
// as the standard asks, so tests running side by side share none. Must come
// before the application object, which reads them.
class IsolatedRun {
public:
    IsolatedRun() {
        if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
            qputenv("QT_QPA_PLATFORM", "offscreen");
        }
        const QByteArray home = QFile::encodeName(home_.path());
        qputenv("HOME", home);
        qputenv("XDG_CONFIG_HOME", home + "/.config");
        qputenv("XDG_DATA_HOME", home + "/.local/share");
        qputenv("XDG_STATE_HOME", home + "/.local/state");
        qputenv("XDG_CACHE_HOME", home + "/.cache");
        qputenv("XDG_RUNTIME_DIR", QFile::encodeName(runtime_.path()));
    }
    IsolatedRun(const IsolatedRun&) = delete;
    IsolatedRun& operator=(const IsolatedRun&) = delete;

    // False, after saying why, when there is no temporary folder to use.
    bool ready() const {
        for (const QTemporaryDir* folder : {&home_, &runtime_}) {
            if (!folder->isValid()) {
                QTextStream(stderr) << "no temporary folder: " << folder->errorString() << '\n';
                return false;
            }
        }
        return true;
    }

private:
    QTemporaryDir home_;
    QTemporaryDir runtime_;  // made private (0700), as the runtime folder must be
};

}  // namespace test_support
