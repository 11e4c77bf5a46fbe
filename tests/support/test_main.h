#pragma once

#include "tests/support/isolated_run.h"

#include <QTest>

#if defined(QT_WIDGETS_LIB)
#include <QApplication>
#elif defined(QT_GUI_LIB)
#include <QGuiApplication>
#endif

// Use these in place of QTEST_MAIN, QTEST_GUILESS_MAIN and
// QTEST_APPLESS_MAIN: the same mains, run isolated (see IsolatedRun), so that
// any test binary runs and passes by itself.
#define ISOLATED_TEST_MAIN_WITH(Suite, ...)        \
    int main(int argc, char* argv[]) {             \
        const test_support::IsolatedRun isolation; \
        if (!isolation.ready()) {                  \
            return 1;                              \
        }                                          \
        __VA_ARGS__                                \
        Suite suite;                               \
        QTEST_SET_MAIN_SOURCE_PATH                 \
        return QTest::qExec(&suite, argc, argv);   \
    }

#define ISOLATED_TEST_APP(Application) \
    Application app(argc, argv);       \
    app.setAttribute(Qt::AA_Use96Dpi, true);

#if defined(QT_WIDGETS_LIB)
#define ISOLATED_TEST_MAIN(Suite) ISOLATED_TEST_MAIN_WITH(Suite, ISOLATED_TEST_APP(QApplication))
#elif defined(QT_GUI_LIB)
#define ISOLATED_TEST_MAIN(Suite) ISOLATED_TEST_MAIN_WITH(Suite, ISOLATED_TEST_APP(QGuiApplication))
#endif
#define ISOLATED_TEST_GUILESS_MAIN(Suite) \
    ISOLATED_TEST_MAIN_WITH(Suite, ISOLATED_TEST_APP(QCoreApplication))
#define ISOLATED_TEST_APPLESS_MAIN(Suite) ISOLATED_TEST_MAIN_WITH(Suite)
