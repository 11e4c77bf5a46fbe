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
    // has the program's own, sharp from a title bar's to a dock's size.
    void withoutAnInstalledIconTheBuiltInOne() {
        const QIcon icon = program_icon::programIcon(kId);
        QVERIFY(!icon.isNull());
        QCOMPARE(icon.name(), QString());
        const QList<QSize> sizes = icon.availableSizes();
        for (const int size : {16, 32, 48, 256}) {
            QVERIFY2(sizes.contains(QSize(size, size)), qPrintable(QString::number(size)));
        }
    }

    // An installed program's icon may come from the desktop's theme, which
    // the user or the distribution may have replaced.
    void anInstalledIconComesFirst() {
        QVERIFY(installThemeIcon(themes_->path(), kId));
        const QIcon icon = program_icon::programIcon(kId);
        QCOMPARE(icon.name(), kId);
        QCOMPARE(icon.pixmap(16).toImage().pixelColor(8, 8), QColor(Qt::red));
    }

private:
    std::optional<QTemporaryDir> themes_;
};

ISOLATED_TEST_MAIN(ProgramIconTest)
#include "program_icon_test.moc"
