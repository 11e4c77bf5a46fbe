#include "ui/main/rules/party_document.h"

#include "tests/support/saved_party.h"
#include "tests/support/test_main.h"

#include <QSignalSpy>
#include <QTest>

using main_window::PartyDocument;
using test_support::savedParty;

namespace {

// What is done to the document, as the window and its commands do it.
enum class Act {
    Rename,     // a name typed: a step
    Undo,       // the last step taken back
    Redo,       // and made again
    Open,       // heroes.pty opened: the saved party
    Save,       // the party on screen saved into heroes.pty
    SaveOther,  // the party on screen saved into other.pty
};

const QString kHeroes = QStringLiteral("/games/heroes.pty");
const QString kOther = QStringLiteral("/games/other.pty");

void act(PartyDocument& document, Act what) {
    switch (what) {
    case Act::Rename:
        document.history().changeName(2, document.party().slot(2).name + u'x');
        document.history().endBurst();
        break;
    case Act::Undo:
        document.history().undo();
        break;
    case Act::Redo:
        document.history().redo();
        break;
    case Act::Open:
        document.open(kHeroes, savedParty());
        break;
    case Act::Save:
        document.markSaved(kHeroes, document.party());
        break;
    case Act::SaveOther:
        document.markSaved(kOther, document.party());
        break;
    }
}

}  // namespace

Q_DECLARE_METATYPE(Act)

class PartyDocumentTest : public QObject {
    Q_OBJECT

private slots:
    // Whether the party changed since its file (or the start), and whether it
    // stands safe in its file: opening and saving both make it unchanged, a
    // change undone by hand is none, and undo past a save is a change.
    void changedSinceItsFile_data() {
        QTest::addColumn<QList<Act>>("acts");
        QTest::addColumn<QString>("path");
        QTest::addColumn<bool>("changed");
        QTest::addColumn<bool>("inItsFile");

        QTest::newRow("started") << QList<Act>{} << QString() << false << false;
        QTest::newRow("renamed") << QList<Act>{Act::Rename} << QString() << true << false;
        QTest::newRow("renamed and undone")
            << QList<Act>{Act::Rename, Act::Undo} << QString() << false << false;
        QTest::newRow("opened") << QList<Act>{Act::Rename, Act::Open} << kHeroes << false << true;
        QTest::newRow("opened, then renamed")
            << QList<Act>{Act::Open, Act::Rename} << kHeroes << true << false;
        QTest::newRow("opened: nothing to undo")
            << QList<Act>{Act::Rename, Act::Open, Act::Undo} << kHeroes << false << true;
        QTest::newRow("saved") << QList<Act>{Act::Rename, Act::Save} << kHeroes << false << true;
        QTest::newRow("saved, then undone past the save")
            << QList<Act>{Act::Rename, Act::Save, Act::Undo} << kHeroes << true << false;
        QTest::newRow("saved, undone and redone")
            << QList<Act>{Act::Rename, Act::Save, Act::Undo, Act::Redo} << kHeroes << false << true;
        QTest::newRow("opened, saved elsewhere")
            << QList<Act>{Act::Open, Act::Rename, Act::SaveOther} << kOther << false << true;
        QTest::newRow("saved elsewhere, then undone to the opened party")
            << QList<Act>{Act::Open, Act::Rename, Act::SaveOther, Act::Undo} << kOther << true
            << false;
    }

    void changedSinceItsFile() {
        QFETCH(QList<Act>, acts);
        QFETCH(QString, path);
        QFETCH(bool, changed);
        QFETCH(bool, inItsFile);
        PartyDocument document;

        for (const Act what : acts) {
            act(document, what);
        }

        QCOMPARE(document.path(), path);
        QCOMPARE(document.changed(), changed);
        QCOMPARE(document.inItsFile(), inItsFile);
    }

    // Opening is one call: the file's party on screen with nothing to undo,
    // nothing selected, the window told once of the party and of its file.
    void openShowsTheFilesPartyWithAHistoryOfItsOwn() {
        PartyDocument document;
        document.history().changeName(0, QStringLiteral("Cy"));
        document.history().press(5);
        QSignalSpy shown(&document.history(), &main_window::PartyHistory::partyChanged);
        QSignalSpy path(&document, &PartyDocument::pathChanged);

        document.open(kHeroes, savedParty());

        QVERIFY(document.party().samePartyAs(savedParty()));
        QCOMPARE(document.party().selectedCell(), party::kNoCell);
        QCOMPARE(shown.size(), 1);
        QCOMPARE(path, QList<QVariantList>{{kHeroes}});
        document.history().undo();
        QVERIFY(document.party().samePartyAs(savedParty()));

        // Opened again from the same file: the file is no news.
        document.open(kHeroes, party::PartyModel());
        QCOMPARE(path.size(), 1);
    }

    // The party marked saved is the one written: should the screen have
    // changed while the disk was waited for, that change is still a change.
    // Every save is told, the file only when it is another.
    void markSavedKeepsTheWrittenParty() {
        PartyDocument document;
        QSignalSpy path(&document, &PartyDocument::pathChanged);
        QSignalSpy saved(&document, &PartyDocument::saved);
        const party::PartyModel written = document.party();
        document.history().changeName(1, QStringLiteral("Bo"));

        document.markSaved(kHeroes, written);

        QCOMPARE(document.path(), kHeroes);
        QCOMPARE(path, QList<QVariantList>{{kHeroes}});
        QVERIFY(document.changed());
        document.history().undo();
        QVERIFY(document.inItsFile());
        document.markSaved(kHeroes, document.party());
        QCOMPARE(path.size(), 1);
        QCOMPARE(saved, (QList<QVariantList>{{kHeroes}, {kHeroes}}));
    }
};

ISOLATED_TEST_MAIN(PartyDocumentTest)
#include "party_document_test.moc"
