#pragma once

#include "party/party_model.h"

#include <QString>
#include <QStringList>

#include <initializer_list>
#include <utility>

namespace test_support {

// What the formation's cells show when the program starts, cell by cell,
// with the given cells relabelled.
inline QStringList startLabels(std::initializer_list<std::pair<int, QString>> changes = {}) {
    QStringList labels;
    for (const QStringView label : party::kStartLabels) {
        labels << label.toString();
    }
    for (const auto& [cell, label] : changes) {
        labels[cell] = label;
    }
    return labels;
}

}  // namespace test_support
