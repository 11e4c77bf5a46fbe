#include "ui/main/fixed_texts.h"

#include "party/party_model.h"
#include "platform/widgets/twips.h"
#include "ui/main/class_list.h"
#include "ui/main/layout.h"

#include <QStyle>
#include <QStyleOptionComboBox>

namespace main_window {
namespace {

// The room a class list leaves for the text of its item.
int textRoom(const QComboBox& list) {
    QStyleOptionComboBox option;
    option.initFrom(&list);
    option.frame = list.hasFrame();
    return list.style()
        ->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, &list)
        .width();
}

}  // namespace

QString characterLabel(int slot) {
    return QStringLiteral("Character %1").arg(slot + 1);
}

std::vector<platform::TextSpace> fixedTexts(QWidget& window) {
    std::vector<platform::TextSpace> texts;
    for (int k = 0; k < party::kSlotCount; ++k) {
        texts.push_back({characterLabel(k), platform::twips::toPixels(layout::label(k)).width()});
    }
    // A list of the window's own, with its style, where each class list will
    // stand, gives the room.
    ClassList probe(&window);
    for (int k = 0; k < party::kSlotCount; ++k) {
        probe.setGeometry(platform::twips::toPixels(layout::class_(k)));
        const int room = textRoom(probe);
        for (const QStringView option : party::kClassOptions) {
            texts.push_back({option.toString(), room});
        }
    }
    return texts;
}

}  // namespace main_window
