#include "app/program_icon.h"

#include "tests/support/test_main.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>
#include <QTest>

namespace {

const QString kId = QStringLiteral("org.keldrath.party_generator");

// An icon theme in `root` that holds a 16-pixel icon named `name`.
bool installThemeIcon(const QString& root, const QString& name) {
    const QDir theme(root + QStringLiteral("/hicolor"));
    QFile index(theme.filePath(QStringLiteral("index.theme")));
    if (!theme.mkpath(QStringLiteral("16x16/apps")) || !index.open(QIODevice::WriteOnly)) {
        return false;
    }
    index.write(
        "[Icon Theme]\nName=hicolor\nDirectories=16x16/apps\n\n"
        "[16x16/apps]\nSize=16\nType=Fixed\n");
    QImage picture(16, 16, QImage::Format_ARGB32);
    picture.fill(Qt::red);
    return picture.save(theme.filePath(QStringLiteral("16x16/apps/%1.png").arg(name)));
}

}  // namespace

class ProgramIconTest : public QObject {
    Q_OBJECT

private slots:
    // The desktop's icon theme is looked up in a folder of the test's own.
    void init() {
        QVERIFY(themes_.emplace().isValid());
        QIcon::setThemeSearchPaths({themes_->path()});
        QIcon::setFallbackSearchPaths({});
        QIcon::setThemeName(QStringLiteral("hicolor"));
    }

    // A game folder unpacked anywhere has no icon installed: the window still
    // has the program's own, sharp from a title bar's to a taskbar's size,
    // and none of the launchers' large pictures, which every start would
    // decode. It is the program's own even where the theme holds one of the
    // same name: a game folder's program is not the installed one.
    void aGameFolderHasTheBuiltInOne_data() {
        QTest::addColumn<bool>("themeHasOne");
        QTest::newRow("nothing installed") << false;
        QTest::newRow("an installed icon") << true;
    }

    void aGameFolderHasTheBuiltInOne() {
        QFETCH(bool, themeHasOne);
        if (themeHasOne) {
            QVERIFY(installThemeIcon(themes_->path(), kId));
        }

        const QIcon icon = program_icon::programIcon(kId, program_icon::Install::GameFolder);

        QVERIFY(!icon.isNull());
        QCOMPARE(icon.name(), QString());
        const QList<QSize> sizes = icon.availableSizes();
        for (const int size : {16, 24, 32, 48, 64}) {
            QVERIFY2(sizes.contains(QSize(size, size)), qPrintable(QString::number(size)));
        }
        for (const QSize& size : sizes) {
            QVERIFY2(size.width() <= 64, qPrintable(QString::number(size.width())));
        }
    }

    // The pixels built into the program are the drawing's: in colour order,
    // transparency and row length as a picture file of it reads.
    void theBuiltInPictureIsTheDrawing() {
        QImage drawing(QStringLiteral(":/reference-icon/32.png"));
        QVERIFY(!drawing.isNull());

        const QIcon icon = program_icon::programIcon(kId, program_icon::Install::GameFolder);

        const QImage builtIn = icon.pixmap(32).toImage();
        QCOMPARE(builtIn.size(), QSize(32, 32));
        QCOMPARE(builtIn.convertToFormat(QImage::Format_ARGB32_Premultiplied),
                 drawing.convertToFormat(QImage::Format_ARGB32_Premultiplied));
    }

    // An installed program's icon comes from the desktop's theme, which the
    // user or the distribution may have replaced; without one there, the
    // program's own.
    void anInstalledProgramTakesTheThemesIcon_data() { aGameFolderHasTheBuiltInOne_data(); }

    void anInstalledProgramTakesTheThemesIcon() {
        QFETCH(bool, themeHasOne);
        if (themeHasOne) {
            QVERIFY(installThemeIcon(themes_->path(), kId));
        }

        const QIcon icon = program_icon::programIcon(kId, program_icon::Install::System);

        if (!themeHasOne) {
            QCOMPARE(icon.name(), QString());
            QVERIFY(icon.availableSizes().contains(QSize(16, 16)));
            return;
        }
        QCOMPARE(icon.name(), kId);
        QCOMPARE(icon.pixmap(16).toImage().pixelColor(8, 8), QColor(Qt::red));
    }

private:
    std::optional<QTemporaryDir> themes_;
};

ISOLATED_TEST_MAIN(ProgramIconTest)
#include "program_icon_test.moc"
