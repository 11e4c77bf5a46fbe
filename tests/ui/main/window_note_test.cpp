#include "ui/main/window_note.h"

#include "tests/support/test_main.h"

#include <QAccessible>
#include <QApplication>
#include <QLineEdit>
#include <QTest>
#include <QToolButton>

#include <vector>

using main_window::WindowNote;

namespace {

// A window as the main window uses the note: controls, and a free corner at
// the bottom left.
struct NoteWindow {
    QWidget window;
    QLineEdit* control = new QLineEdit(&window);

    NoteWindow() {
        window.setFixedSize(400, 260);
        control->setGeometry(20, 20, 100, 24);
        window.show();
    }

    WindowNote& note() { return WindowNote::of(window); }
    bool shows(const QString& text) {
        const WindowNote* note = WindowNote::find(window);
        return note != nullptr && note->isVisible() && note->text() == text;
    }
};

// The texts a widget showed as it appeared; screen readers hear of each
// appearance (Qt tells them as it shows the widget).
class Appearances final : public QObject {
public:
    explicit Appearances(QLabel& label) : label_(label) { label.installEventFilter(this); }

    std::vector<QString> texts;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Show) {
            texts.push_back(label_.text());
        }
        return QObject::eventFilter(watched, event);
    }

private:
    QLabel& label_;
};

}  // namespace

class WindowNoteTest : public QObject {
    Q_OBJECT

private slots:
    void theWindowHasOneNote() {
        NoteWindow shown;
        WindowNote& note = shown.note();
        QCOMPARE(&shown.note(), &note);
        QCOMPARE(WindowNote::find(shown.window), &note);
        QCOMPARE(note.objectName(), QStringLiteral("windowNote"));
    }

    void aRefusalStandsBelowItsControlUntilPutAway() {
        NoteWindow shown;
        shown.note().showRefusal(*shown.control, QStringLiteral("No digits."));
        QVERIFY(shown.shows(QStringLiteral("No digits.")));
        QCOMPARE(shown.note().geometry().top(), shown.control->geometry().bottom() + 1);
        QCOMPARE(shown.note().geometry().left(), shown.control->geometry().left());
        shown.note().hideRefusal();
        QVERIFY(!shown.note().isVisible());
    }

    // A confirmation or a busy note is not the control's: leaving the
    // control leaves it be. Both stand in the window's bottom left corner.
    void otherNotesOutlastARefusalsEnd_data() {
        QTest::addColumn<bool>("busy");
        QTest::newRow("confirmation") << false;
        QTest::newRow("busy") << true;
    }

    void otherNotesOutlastARefusalsEnd() {
        QFETCH(bool, busy);
        NoteWindow shown;
        shown.note().showRefusal(*shown.control, QStringLiteral("No digits."));
        const QString text = QStringLiteral("Saved to heroes.pty");
        if (busy) {
            shown.note().showBusy(text, [] {});
        } else {
            shown.note().showConfirmation(text);
        }
        shown.note().hideRefusal();
        QVERIFY(shown.shows(text));
        const QRect at = shown.note().geometry();
        QVERIFY(shown.window.rect().contains(at));
        QVERIFY(at.left() < shown.window.width() / 4);
        QVERIFY(at.bottom() > shown.window.height() * 3 / 4);
        shown.note().clear();
        QVERIFY(!shown.note().isVisible());
    }

    void aConfirmationGoesByItself() {
        NoteWindow shown;
        shown.note().showConfirmation(QStringLiteral("Saved to heroes.pty"));
        QVERIFY(shown.note().isVisible());
        QTRY_VERIFY_WITH_TIMEOUT(!shown.note().isVisible(), 15000);
    }

    // A busy note stays through the time a confirmation would have taken,
    // and a note that replaces a confirmation is not cut short by its time.
    void aBusyNoteStaysUntilCleared() {
        NoteWindow shown;
        shown.note().showConfirmation(QStringLiteral("Saved to heroes.pty"));
        shown.note().showBusy(QStringLiteral("Saving heroes.pty\u2026"), [] {});
        // As long as a confirmation lasts: one in a window of its own.
        QWidget probe;
        WindowNote::of(probe).showConfirmation(QStringLiteral("later"));
        QTRY_VERIFY_WITH_TIMEOUT(!WindowNote::of(probe).isVisible(), 15000);
        QVERIFY(shown.shows(QStringLiteral("Saving heroes.pty\u2026")));
    }

    // Screen readers speak a notification as it appears: every note
    // appears anew, the one before still showing or not.
    void everyNoteAppearsToScreenReaders() {
        NoteWindow shown;
        Appearances appearances(shown.note());
        shown.note().showRefusal(*shown.control, QStringLiteral("No digits."));
        shown.note().showConfirmation(QStringLiteral("Saved to heroes.pty"));
        shown.note().showConfirmation(QStringLiteral("Saved to heroes.pty"));
        QCOMPARE(appearances.texts, (std::vector<QString>{QStringLiteral("No digits."),
                                                          QStringLiteral("Saved to heroes.pty"),
                                                          QStringLiteral("Saved to heroes.pty")}));
        QAccessibleInterface* spoken = QAccessible::queryAccessibleInterface(&shown.note());
        QVERIFY(spoken != nullptr);
        QCOMPARE(spoken->role(), QAccessible::Notification);
        QCOMPARE(spoken->text(QAccessible::Name), QStringLiteral("Saved to heroes.pty"));
    }

    // Only a busy note has a Cancel button, inside the note beside its text,
    // which a click or a screen reader presses; the others let every click
    // through to the window below.
    void onlyABusyNoteHasACancelButton_data() {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("text");
        QTest::newRow("refusal") << "refusal" << "No digits.";
        QTest::newRow("confirmation") << "confirmation" << "Saved to heroes.pty";
        QTest::newRow("busy") << "busy" << "Saving heroes.pty\u2026";
        QTest::newRow("busy, in lines") << "busy" << "Saving " + QString(60, u'x') + "\u2026";
    }

    void onlyABusyNoteHasACancelButton() {
        QFETCH(QString, kind);
        QFETCH(QString, text);
        NoteWindow shown;
        QVERIFY(QTest::qWaitForWindowExposed(&shown.window));
        int cancelled = 0;
        if (kind == u"refusal") {
            shown.note().showRefusal(*shown.control, text);
        } else if (kind == u"confirmation") {
            shown.note().showConfirmation(text);
        } else {
            shown.note().showBusy(text, [&cancelled] { ++cancelled; });
        }
        QVERIFY(shown.shows(text));
        auto* button = shown.note().findChild<QToolButton*>();
        QVERIFY(button != nullptr);
        const QPoint noteMiddle = shown.note().rect().center();
        if (kind != u"busy") {
            QVERIFY(!button->isVisible());
            QVERIFY(QApplication::widgetAt(shown.note().mapToGlobal(noteMiddle)) != &shown.note());
            return;
        }
        QVERIFY(button->isVisible());
        QVERIFY(shown.window.rect().contains(shown.note().geometry()));
        QVERIFY(shown.note().rect().contains(button->geometry()));
        QVERIFY(shown.note().contentsRect().right() < button->geometry().left());

        QAccessibleInterface* spoken = QAccessible::queryAccessibleInterface(button);
        QCOMPARE(spoken->role(), QAccessible::Button);
        QCOMPARE(spoken->text(QAccessible::Name), QStringLiteral("Cancel"));
        QCOMPARE(spoken->parent()->object(), &shown.note());
        spoken->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
        QTRY_COMPARE(cancelled, 1);
        const QPoint buttonMiddle = button->mapTo(&shown.window, button->rect().center());
        QTest::mouseClick(shown.window.windowHandle(), Qt::LeftButton, {}, buttonMiddle);
        QCOMPARE(cancelled, 2);

        // Cleared, it is gone with its note.
        shown.note().clear();
        QTest::mouseClick(shown.window.windowHandle(), Qt::LeftButton, {}, buttonMiddle);
        QCOMPARE(cancelled, 2);
    }

    // A file's name in a note is shown as it is named: what looks like
    // markup is none, so a "<br>" in it breaks no line.
    void aNoteShowsMarkupAsItIs() {
        NoteWindow shown;
        shown.note().showConfirmation(QStringLiteral("Saved to ab.pty"));
        const int oneLine = shown.note().height();
        shown.note().showConfirmation(QStringLiteral("Saved to a<br>b.pty"));
        QCOMPARE(shown.note().height(), oneLine);
        QVERIFY(shown.note().width() > shown.note().fontMetrics().horizontalAdvance(
                                           QStringLiteral("Saved to a<br>b.pty")));
    }

    // A text wider than the window wraps inside it.
    void aLongNoteStaysInTheWindow() {
        NoteWindow shown;
        shown.note().showConfirmation(QStringLiteral("Saved to ") + QString(200, u'x'));
        QVERIFY(shown.window.rect().contains(shown.note().geometry()));
    }
};

ISOLATED_TEST_MAIN(WindowNoteTest)
#include "window_note_test.moc"
