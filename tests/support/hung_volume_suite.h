#pragma once

#include "tests/support/hung_volume.h"
#include "tests/support/isolated_run.h"

#include <QApplication>
#include <QTest>

#include <expected>
#include <utility>

namespace test_support {

// The main of a suite of tests on a volume that never answers: the process
// moves into a mount namespace of its own before any thread starts (only
// threads started later share it), and the suite, built from whether that
// worked, skips its tests where it did not.
template <typename Suite>
int runOnHungVolumes(int argc, char* argv[]) {
    std::expected<void, platform::Failure> isolated = isolateMounts();
    const IsolatedRun isolation;
    if (!isolation.ready()) {
        return 1;
    }
    QApplication app(argc, argv);
    Suite suite(std::move(isolated));
    return QTest::qExec(&suite, argc, argv);
}

}  // namespace test_support
