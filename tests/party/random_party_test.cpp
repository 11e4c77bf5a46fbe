#include "party/random_party.h"

#include "party/party_file.h"
#include "party/party_reader.h"
#include "party/windows1252.h"

#include "tests/support/test_main.h"

#include <QSet>
#include <QTest>

#include <limits>
#include <optional>
#include <set>
#include <utility>

using party::PartyModel;

namespace {

// One text of every character, character 1 first.
QStringList each(const PartyModel& model, QString party::CharacterSlot::* text) {
    QStringList all;
    for (int k = 0; k < party::kSlotCount; ++k) {
        all << model.slot(k).*text;
    }
    return all;
}

QStringList names(const PartyModel& model) {
    return each(model, &party::CharacterSlot::name);
}

QStringList classes(const PartyModel& model) {
    return each(model, &party::CharacterSlot::class_);
}

// The cell each character stands on, character 1 first.
QList<int> cells(const PartyModel& model) {
    QList<int> all;
    for (int k = 1; k <= party::kSlotCount; ++k) {
        const std::vector<int> labelled = model.cellsLabelled(QString::number(k));
        all << (labelled.size() == 1 ? labelled.front() : -1);
    }
    return all;
}

// Why a name is not 3 to 8 letters that a name box takes, or nothing.
std::optional<QString> faultIn(const QString& name) {
    if (name.size() < 3 || name.size() > party::kMaxNameLength) {
        return QStringLiteral("%1 characters").arg(name.size());
    }
    for (const QChar c : name) {
        if (!c.isLetter() || !party::windows1252::encode(c.unicode())) {
            return QStringLiteral("\u201C%1\u201D is no Windows-1252 letter").arg(c);
        }
    }
    return std::nullopt;
}

// Why the party is not one the editor could make, or nothing.
std::optional<QString> faultIn(const PartyModel& model) {
    const QStringList all = names(model);
    if (QSet<QString>(all.begin(), all.end()).size() != party::kSlotCount) {
        return QStringLiteral("two names alike");
    }
    for (const QString& name : all) {
        if (auto fault = faultIn(name)) {
            return name + QStringLiteral(": ") + *fault;
        }
    }
    const QStringList rolled = classes(model);
    for (const QString& class_ : rolled) {
        if (std::find(party::kClassOptions.begin(), party::kClassOptions.end(), class_) ==
            party::kClassOptions.end()) {
            return QStringLiteral("class ") + class_;
        }
    }
    for (const QStringView option : party::kClassOptions) {
        if (rolled.count(option.toString()) < party::kMinOfEachClass) {
            return QStringLiteral("too few of class ") + option.toString() + QStringLiteral(": ") +
                   rolled.join(u',');
        }
    }
    // Each number on exactly one cell, and nothing else on any.
    const QList<int> placed = cells(model);
    QStringList labels;
    for (int i = 0; i < party::kCellCount; ++i) {
        labels << model.cell(i).label;
    }
    if (placed.contains(-1) || labels.count(QString()) != party::kCellCount - party::kSlotCount) {
        return QStringLiteral("the cells are labelled ") + labels.join(u',');
    }
    if (model.selectedCell() != party::kNoCell) {
        return QStringLiteral("a cell selected");
    }

    const QByteArray written = party::encodePartyFile(model);
    const auto read = party::decodePartyFile(written);
    if (!read) {
        return QStringLiteral("the reader refuses the file: ") + read.error();
    }
    if (names(*read) != all || classes(*read) != classes(model) || cells(*read) != placed) {
        return QStringLiteral("the file reads back as another party");
    }
    return std::nullopt;
}

}  // namespace

class RandomPartyTest : public QObject {
    Q_OBJECT

private slots:
    void aSeedGivesTheSameParty_data() {
        QTest::addColumn<quint64>("seed");
        QTest::addColumn<QStringList>("names");
        QTest::addColumn<QStringList>("classes");
        QTest::addColumn<QList<int>>("cells");

        // Pinned: std::mt19937_64 gives the same numbers everywhere, so these
        // hold with every compiler and standard library.
        QTest::newRow("seed 1") << quint64{1}
                                << QStringList{"Mîrén",   "Nys",  "Rathor",   "Nysith",
                                               "Wynralo", "Elén", "Alnordra", "Raul"}
                                << QStringList{"mage", "mage", "fighter", "fighter",
                                               "mage", "mage", "mage",    "fighter"}
                                << QList<int>{13, 7, 16, 6, 0, 1, 15, 3};
        QTest::newRow("seed 20261217")
            << quint64{20261217} << QStringList{"Dûrsacor", "Valelar", "Valtha", "Marfen",
                                                "Zarsylan", "Corlir",  "Marvé",  "Vallir"}
            << QStringList{"mage", "mage", "mage", "mage", "fighter", "fighter", "fighter", "mage"}
            << QList<int>{9, 17, 13, 15, 14, 0, 11, 5};
        QTest::newRow("largest seed") << std::numeric_limits<quint64>::max()
                                      << QStringList{"Rathdra",  "Gornka", "Rathquen", "Alan",
                                                     "Ardradar", "Saëa",   "Fenhal",   "Bel"}
                                      << QStringList{"fighter", "fighter", "fighter", "fighter",
                                                     "mage",    "fighter", "mage",    "fighter"}
                                      << QList<int>{11, 17, 15, 2, 16, 1, 8, 10};
    }

    void aSeedGivesTheSameParty() {
        QFETCH(quint64, seed);
        QFETCH(QStringList, names);
        QFETCH(QStringList, classes);
        QFETCH(QList<int>, cells);

        const PartyModel party = party::randomParty(seed);
        QCOMPARE(::names(party), names);
        QCOMPARE(::classes(party), classes);
        QCOMPARE(::cells(party), cells);
    }

    // Every party is one the editor could make, with at least two of each
    // class, and over the seeds each character stands on every cell, takes
    // either class, and every mix of classes from two to six mages comes up.
    void everySeedGivesAPartyTheEditorCouldMake() {
        std::set<std::pair<int, int>> placements;
        std::set<std::pair<int, QString>> choices;
        std::set<qsizetype> mageCounts;
        for (quint64 seed = 0; seed < 20'000; ++seed) {
            const PartyModel party = party::randomParty(seed);
            if (const auto fault = faultIn(party)) {
                QFAIL(qPrintable(QStringLiteral("seed %1: %2").arg(seed).arg(*fault)));
            }
            const QList<int> placed = cells(party);
            for (int k = 0; k < party::kSlotCount; ++k) {
                placements.emplace(k, placed.at(k));
                choices.emplace(k, party.slot(k).class_);
            }
            mageCounts.insert(classes(party).count(QStringLiteral("mage")));
        }
        QCOMPARE(placements.size(), std::size_t{party::kSlotCount * party::kCellCount});
        QCOMPARE(choices.size(), party::kSlotCount * party::kClassOptions.size());
        QCOMPARE(mageCounts, (std::set<qsizetype>{2, 3, 4, 5, 6}));
    }
};

ISOLATED_TEST_APPLESS_MAIN(RandomPartyTest)
#include "random_party_test.moc"
