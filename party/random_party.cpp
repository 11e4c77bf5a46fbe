#include "party/random_party.h"

#include <QStringList>

#include <algorithm>
#include <chrono>
#include <limits>
#include <numeric>
#include <random>

namespace party {
namespace {

// Names are strung together from these, in the style of the game's world.
// Every letter is in Windows-1252, so the party file holds the names as they are.
constexpr std::array<QStringView, 40> kSyllables{
    u"al", u"an",  u"ar",  u"bel",  u"bor",  u"cor", u"dar",  u"dra", u"dûr",  u"el",
    u"én", u"ëa",  u"fen", u"gal",  u"gorn", u"hal", u"ith",  u"ka",  u"kel",  u"lir",
    u"lo", u"mar", u"mîr", u"nor",  u"nys",  u"or",  u"quen", u"ra",  u"rath", u"rin",
    u"sa", u"syl", u"tha", u"thor", u"ul",   u"val", u"vé",   u"wyn", u"yr",   u"zar"};

// How many syllables a name has, each entry as likely: mostly two.
constexpr std::array kSyllableCounts{1, 2, 2, 2, 3, 3};

constexpr qsizetype kMinNameLength = 3;

// Draws from std::mt19937_64, whose output the C++ standard fixes. The
// standard's distributions are left to each library to implement, so they
// would give other parties for the same seed elsewhere.
class Draw {
public:
    explicit Draw(std::uint64_t seed) : engine_(seed) {}

    // A number below `bound`, every one as likely: outputs from the uneven
    // remainder at the bottom of the engine's range are drawn again.
    std::size_t below(std::size_t bound) {
        const std::uint64_t n = bound;
        const std::uint64_t uneven = (std::numeric_limits<std::uint64_t>::max() - n + 1) % n;
        std::uint64_t value = engine_();
        while (value < uneven) {
            value = engine_();
        }
        return static_cast<std::size_t>(value % n);
    }

    template <typename Container>
    const auto& oneOf(const Container& choices) {
        return choices[below(choices.size())];
    }

private:
    std::mt19937_64 engine_;
};

QString fantasyName(Draw& draw) {
    for (;;) {
        QString name;
        QStringView previous;
        for (int count = draw.oneOf(kSyllableCounts); count > 0; --count) {
            QStringView syllable = draw.oneOf(kSyllables);
            while (syllable == previous) {  // "Rara" reads as a stutter
                syllable = draw.oneOf(kSyllables);
            }
            name += syllable;
            previous = syllable;
        }
        if (name.size() >= kMinNameLength && name.size() <= kMaxNameLength) {
            name[0] = name[0].toUpper();
            return name;
        }
    }
}

QStringList distinctNames(Draw& draw) {
    QStringList names;
    while (names.size() < kSlotCount) {
        QString candidate = fantasyName(draw);
        if (!names.contains(candidate)) {
            names.append(std::move(candidate));
        }
    }
    return names;
}

// A class for each character, with at least kMinOfEachClass of each: a party
// of eight mages and no fighter is no useful start. Rolled again until it
// holds, so every such mix is as likely as the others.
std::array<QStringView, kSlotCount> mixedClasses(Draw& draw) {
    for (;;) {
        std::array<QStringView, kSlotCount> classes{};
        for (QStringView& class_ : classes) {
            class_ = draw.oneOf(kClassOptions);
        }
        if (std::all_of(kClassOptions.begin(), kClassOptions.end(), [&classes](QStringView option) {
                return std::count(classes.begin(), classes.end(), option) >= kMinOfEachClass;
            })) {
            return classes;
        }
    }
}

// The first eight cells of a shuffle of all of them: character k + 1 stands
// on the k-th. Any such placement can be reached by exchanging cells.
std::array<int, kSlotCount> distinctCells(Draw& draw) {
    std::array<int, kCellCount> cells{};
    std::iota(cells.begin(), cells.end(), 0);
    for (std::size_t k = 0; k < kSlotCount; ++k) {
        std::swap(cells[k], cells[k + draw.below(cells.size() - k)]);
    }
    std::array<int, kSlotCount> chosen{};
    std::copy_n(cells.begin(), kSlotCount, chosen.begin());
    return chosen;
}

}  // namespace

PartyModel randomParty(std::uint64_t seed) {
    Draw draw(seed);
    const QStringList names = distinctNames(draw);
    const std::array<QStringView, kSlotCount> classes = mixedClasses(draw);

    const std::array<int, kSlotCount> cells = distinctCells(draw);
    std::array<QString, kSlotCount> numbers;
    std::array<QStringView, kCellCount> labels{};
    for (std::size_t k = 0; k < kSlotCount; ++k) {
        numbers[k] = QString::number(k + 1);
        labels.at(static_cast<std::size_t>(cells[k])) = numbers[k];
    }

    PartyModel party(labels);
    for (int k = 0; k < kSlotCount; ++k) {
        party.setName(k, names.at(k));
        party.setClass(k, classes.at(static_cast<std::size_t>(k)).toString());
    }
    return party;
}

std::uint64_t clockSeed() {
    return static_cast<std::uint64_t>(std::chrono::system_clock::now().time_since_epoch().count());
}

}  // namespace party
