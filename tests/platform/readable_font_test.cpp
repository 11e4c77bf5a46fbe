#include "platform/widgets/readable_font.h"

#include "tests/support/test_main.h"
#include "tests/support/uncut_text.h"

#include <QApplication>
#include <QFontInfo>
#include <QLabel>
#include <QLineEdit>
#include <QTest>

#include <optional>

using MaybeFamily = std::optional<QString>;
Q_DECLARE_METATYPE(MaybeFamily)

class ReadableFontTest : public QObject {
    Q_OBJECT

private slots:
    void replacesOnlyAStrayFont_data() {
        QTest::addColumn<QString>("resolved");
        QTest::addColumn<QStringList>("installed");
        QTest::addColumn<MaybeFamily>("replacement");

        const QStringList freshWinePrefix{QStringLiteral("DejaVu Math TeX Gyre"),
                                          QStringLiteral("DejaVu Serif"),
                                          QStringLiteral("DejaVu Sans")};
        QTest::newRow("Windows: Tahoma stays")
            << QStringLiteral("Tahoma") << QStringList{QStringLiteral("Arial")} << MaybeFamily();
        QTest::newRow("Windows: the dialog font by its own name stays")
            << QStringLiteral("MS Shell Dlg 2") << QStringList() << MaybeFamily();
        QTest::newRow("Windows 11: Segoe UI stays")
            << QStringLiteral("segoe ui") << QStringList() << MaybeFamily();
        QTest::newRow("fresh Wine prefix: a math font gives way to a sans-serif one")
            << QStringLiteral("DejaVu Math TeX Gyre") << freshWinePrefix
            << MaybeFamily(QStringLiteral("DejaVu Sans"));
        QTest::newRow("the closest to Tahoma first, by its installed name")
            << QStringLiteral("Cambria Math")
            << QStringList{QStringLiteral("DejaVu Sans"), QStringLiteral("verdana")}
            << MaybeFamily(QStringLiteral("verdana"));
        QTest::newRow("nothing better there: the font stays")
            << QStringLiteral("DejaVu Math TeX Gyre") << QStringList{QStringLiteral("DejaVu Serif")}
            << MaybeFamily();
    }

    void replacesOnlyAStrayFont() {
        QFETCH(QString, resolved);
        QFETCH(QStringList, installed);
        QFETCH(MaybeFamily, replacement);
        QCOMPARE(platform::replacementForDialogFont(resolved, installed), replacement);
    }

    // With the font the program takes, as on this system (under Wine: in a
    // prefix as it comes, without Wine's own fonts), a box shows the thin
    // letters that a cropping font engine loses first, and a label shows ink.
    void theProgramsFontDrawsWholeText_data() {
        QTest::addColumn<QString>("text");
        QTest::newRow("i") << QStringLiteral("i");
        QTest::newRow("l") << QStringLiteral("l");
        QTest::newRow("1") << QStringLiteral("1");
    }

    void theProgramsFontDrawsWholeText() {
        QFETCH(QString, text);
        platform::useReadableApplicationFont();
        QLineEdit edit;
        edit.resize(60, QFontMetrics(edit.font()).height() + 8);
        const QColor ground = edit.palette().color(QPalette::Base);
        const int empty = test_support::inkPixels(edit.grab().toImage(), ground);
        edit.setText(text);
        const int holding = test_support::inkPixels(edit.grab().toImage(), ground);
        QVERIFY2(holding > empty,
                 qPrintable(QStringLiteral("%1 ink pixels with the text, %2 without, in %3")
                                .arg(holding)
                                .arg(empty)
                                .arg(QFontInfo(edit.font()).family())));

        QLabel label(QStringLiteral("Character %1").arg(text));
        label.adjustSize();
        label.resize(label.width() + 20, label.height());
        QVERIFY(test_support::showsAllOfItsText(label));
    }
};

ISOLATED_TEST_MAIN(ReadableFontTest)
#include "readable_font_test.moc"
