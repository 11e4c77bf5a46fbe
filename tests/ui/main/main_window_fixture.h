#pragma once

#include "tests/support/find_control.h"
#include "tests/support/saved_party.h"
#include "tests/support/test_services.h"
#include "ui/main/control_name.h"
#include "ui/main/form1.h"

#include <QStringView>
#include <QTemporaryDir>
#include <QTest>
#include <QWidget>

#include <cstdint>
#include <source_location>

namespace test_support {

// A member of a control array, as in control<QLineEdit>(window, u"coord", 3).
template <typename Control>
Control& control(const QWidget& window, QStringView name, int index,
                 std::source_location caller = std::source_location::current()) {
    return control<Control>(window, main_window::controlName(name, index), caller);
}

// The seed of the random parties in a test window.
inline constexpr std::uint64_t kTestSeed = 20261217;

// The main window on a machine of its own: an empty temporary folder is both
// the program's folder and the only drive, no modal box is expected, and
// random parties come from kTestSeed.
struct TestForm1 {
    QTemporaryDir folder;
    TestServices machine{folder.path(), {folder.path()}};
    main_window::Form1 window{machine.services, [] { return kTestSeed; }};

    // Puts `party` in the window's document the one way a whole party comes
    // in with a history of its own: opened from its file (opened.pty in
    // `folder`). Changes on screen are discarded at the window's question.
    void open(const party::PartyModel& party) {
        const QString path = folder.filePath(QStringLiteral("opened.pty"));
        QVERIFY(writePartyFile(path, party));
        if (window.document().changed()) {
            machine.prompts.expectMessage(
                {QStringLiteral("Discard the changes to the party on screen?"),
                 platform::MessageStyle::WarningSaveDiscardCancel, QStringLiteral("Open Party")},
                platform::MessageButton::Discard);
        }
        window.openFile(path);
        QCOMPARE(machine.prompts.unusedAnswers(), 0);
        QCOMPARE(window.document().path(), path);
        QVERIFY(window.model().samePartyAs(party));
    }
};

}  // namespace test_support
