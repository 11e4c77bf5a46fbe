#include "ui/main/fixed_texts.h"

#include <QComboBox>
#include <QLabel>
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

std::vector<platform::TextSpace> fixedTexts(const QWidget& window) {
    std::vector<platform::TextSpace> texts;
    for (const QLabel* label : window.findChildren<QLabel*>()) {
        texts.push_back({label->text(), label->contentsRect().width()});
    }
    for (const QComboBox* list : window.findChildren<QComboBox*>()) {
        for (int i = 0; i < list->count(); ++i) {
            texts.push_back({list->itemText(i), textRoom(*list)});
        }
    }
    return texts;
}

}  // namespace main_window
