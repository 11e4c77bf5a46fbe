#pragma once

#include <QString>
#include <QStringList>

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdio>
#include <vector>

// Prints each phase's stalls over the runs, one line a phase; the worst of
// each phase.
template <std::size_t Phases>
std::array<qint64, Phases> printStalls(const std::vector<std::array<qint64, Phases>>& runs,
                                       const char* const (&phaseNames)[Phases]) {
    std::array<qint64, Phases> worst{};
    for (std::size_t phase = 0; phase < Phases; ++phase) {
        QStringList each;
        for (const auto& run : runs) {
            worst[phase] = std::max(worst[phase], run[phase]);
            each << QString::number(run[phase]);
        }
        std::printf("worst stall %s: ms %s\n", phaseNames[phase], qPrintable(each.join(", ")));
    }
    return worst;
}
