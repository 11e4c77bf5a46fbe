#include "ui/main/form1.h"

#include "party/random_party.h"
#include "platform/system/services.h"
#include "platform/widgets/fitting_font.h"
#include "platform/widgets/twips.h"
#include "ui/main/control_name.h"
#include "ui/main/coord_box.h"
#include "ui/main/edit_command.h"
#include "ui/main/edit_text.h"
#include "ui/main/history_keys.h"
#include "ui/main/formation_hint.h"
#include "ui/main/layout.h"
#include "ui/main/name_box.h"
#include "ui/main/party_file_drop.h"
#include "ui/main/window_menu.h"
#include "ui/main/save_and_exit.h"

#include <QAction>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScopedValueRollback>
#include <QScreen>
#include <QShowEvent>
#include <QStyle>
#include <QStyleOptionComboBox>

#include <algorithm>
#include <utility>
#include <vector>

namespace main_window {
namespace {

void placeAndName(QWidget& control, const QRect& twips, QStringView name, int index) {
    control.setGeometry(platform::twips::toPixels(twips));
    control.setObjectName(controlName(name, index));
}

// The room a class list leaves for the text of its item.
int textRoom(const QComboBox& list) {
    QStyleOptionComboBox option;
    option.initFrom(&list);
    option.frame = list.hasFrame();
    return list.style()
        ->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, &list)
        .width();
}

// The texts that must be read in full, each with the width its control gives
// it. The layout was drawn for a small classic font, so these are narrow; the
// save button's caption has room to spare.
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

// A fixed single-line border: a title, minimize and close, but no maximize,
// as the window cannot grow. On Windows the frame is a fixed one too, without
// a sizing border, so that no double click on the title bar maximizes it.
constexpr Qt::WindowFlags kFixedWindow =
    Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
    Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint;

}  // namespace

Form1::Form1(platform::Services& services, QWidget* parent)
    : Form1(services, party::clockSeed, parent) {}

Form1::Form1(platform::Services& services, SeedSource seeds, QWidget* parent)
    : QWidget(parent, kFixedWindow),
      services_(services),
      saveDialog_(services),
      opener_(services, PartyView{[this] { return partyOnScreen(); },
                                  [this](const party::PartyModel& party) { showParty(party); }}),
      random_(services.prompts, std::move(seeds)) {
    setWindowTitle(QStringLiteral("Keldrath Party Generator"));
    setFixedSize(platform::twips::toPixels(layout::kClient.width()),
                 platform::twips::toPixels(layout::kClient.height()));
    createHistoryActions();
    createFormation();
    createCharacters();
    createSaveButton();
    setFocusOrder();
    setFont(platform::fittingFont(font(), fixedTexts(*this)));
    createMenu();
    // Queued: the drop is over before any box asks something.
    connect(new PartyFileDrop(*this), &PartyFileDrop::dropped, this, &Form1::openFile,
            Qt::QueuedConnection);
}

// Closing the window, which QWidget does after this, takes the focus from a
// name box; there is no name burst left to end by then.
Form1::~Form1() {
    for (NameBox* name : charname_) {
        disconnect(name, &NameBox::focusLeft, this, nullptr);
    }
}

// Undo and redo are actions of the window with its shortcuts, not controls:
// the window shows no menu. They are enabled while there is a step to take.
void Form1::createHistoryActions() {
    // The text names the step: "Undo exchange of 3 and 5".
    const auto addHistoryAction = [this](const QString& text, const QList<QKeySequence>& keys,
                                         void (Form1::*take)(),
                                         void (QUndoStack::*canTakeChanged)(bool),
                                         void (QUndoStack::*stepChanged)(const QString&)) {
        auto* action = new QAction(text, this);
        action->setShortcuts(keys);
        action->setEnabled(false);
        connect(action, &QAction::triggered, this, take);
        connect(&history_, canTakeChanged, action, &QAction::setEnabled);
        connect(&history_, stepChanged, action, [action, text](const QString& step) {
            action->setText(step.isEmpty() ? text : text + u' ' + step);
        });
        addAction(action);
        return action;
    };
    undo_ = addHistoryAction(QStringLiteral("&Undo"), undoKeys(), &Form1::undo,
                             &QUndoStack::canUndoChanged, &QUndoStack::undoTextChanged);
    redo_ = addHistoryAction(QStringLiteral("&Redo"), redoKeys(), &Form1::redo,
                             &QUndoStack::canRedoChanged, &QUndoStack::redoTextChanged);
}

void Form1::createFormation() {
    for (int i = 0; i < party::kCellCount; ++i) {
        auto* cell = new CoordBox(i, this);
        placeAndName(*cell, layout::coord(i), u"coord", i);
        cell->setText(model_.cell(i).label);
        connect(cell, &CoordBox::pressed, this, [this, i] { onCoordPressed(i); });
        connect(cell, &CoordBox::moveRequested, this,
                [this, i](party::Direction direction) { moveFormationCursor(i, direction); });
        connect(cell, &CoordBox::leaveRequested, this, &Form1::leaveFormation);
        coord_.at(static_cast<std::size_t>(i)) = cell;
    }
    coord_.front()->setToolTip(formationHint() + u'\n' + historyKeysHelp());
}

void Form1::createCharacters() {
    for (int k = 0; k < party::kSlotCount; ++k) {
        const auto at = static_cast<std::size_t>(k);
        const party::CharacterSlot& slot = model_.slot(k);

        // Label1 holds characters 1 and 2, Label2 characters 3 and 4, and so on.
        auto* label = new QLabel(QStringLiteral("Character %1").arg(k + 1), this);
        placeAndName(*label, layout::label(k), QStringLiteral("Label%1").arg(k / 2 + 1), k % 2);

        auto* name = new NameBox(undo_, redo_, this);
        name->setText(slot.name);
        placeAndName(*name, layout::charname(k), u"charname", k);
        connect(name, &QLineEdit::textChanged, this, [this, k] { onNameChanged(k); });
        connect(name, &NameBox::focusLeft, this, &Form1::endNameBurst);
        name->setAccessibleName(QStringLiteral("Character %1 name").arg(k + 1));
        charname_.at(at) = name;

        auto* classList = new QComboBox(this);
        placeAndName(*classList, layout::class_(k), u"class", k);
        classList->setAccessibleName(QStringLiteral("Character %1 class").arg(k + 1));
        for (const QStringView option : party::kClassOptions) {
            classList->addItem(option.toString());
        }
        classList->setCurrentText(slot.class_);
        connect(classList, &QComboBox::currentIndexChanged, this, [this, k] { onClassChanged(k); });
        // On Linux screen readers name a drop-down list by its label.
        label->setBuddy(classList);
        class_.at(at) = classList;
    }
}

void Form1::createSaveButton() {
    // "&&" shows one ampersand; a single one would underline the next letter
    // as a shortcut.
    save_ = new QPushButton(QStringLiteral("save && exit"), this);
    save_->setGeometry(platform::twips::toPixels(layout::kSave));
    save_->setObjectName(QStringLiteral("save"));
    // Enter presses the focused button, as in a dialog; outside one Qt
    // leaves that to Space alone.
    save_->setAutoDefault(true);
    connect(save_, &QPushButton::clicked, this, &Form1::onSaveClicked);
}

// Each character's name, then its class, character by character; the
// formation cells take no focus.
void Form1::setFocusOrder() {
    std::vector<QWidget*> order;
    for (std::size_t k = 0; k < charname_.size(); ++k) {
        order.push_back(charname_.at(k));
        order.push_back(class_.at(k));
    }
    order.push_back(save_);
    for (std::size_t i = 1; i < order.size(); ++i) {
        setTabOrder(order.at(i - 1), order.at(i));
    }
}

// The commands are actions of the window, so their keys work wherever the
// focus is in it, and the menu shows the same keys.
void Form1::createMenu() {
    const auto command = [this](const QString& text, const QList<QKeySequence>& keys,
                                void (Form1::*run)()) {
        auto* action = new QAction(text, this);
        action->setShortcuts(keys);
        connect(action, &QAction::triggered, this, run);
        addAction(action);
        return action;
    };
    menu_ = new WindowMenu(
        {
            .open = command(QStringLiteral("&Open Party\u2026"),
                            QKeySequence::keyBindings(QKeySequence::Open), &Form1::onOpenPressed),
            .random = command(QStringLiteral("Random &Party"), {QKeySequence(Qt::CTRL | Qt::Key_R)},
                              &Form1::onRandomPressed),
            .undo = undo_,
            .redo = redo_,
            // F6 moves between the parts of a window in many programs; here it
            // takes the keyboard into the formation, which the Tab order
            // leaves out.
            .arrange = command(QStringLiteral("Arrange with the &Keyboard"),
                               {QKeySequence(Qt::Key_F6)}, &Form1::toggleFormationCursor),
            // The menu's own "&&" shows one ampersand, as on the button.
            .saveAndExit = command(QStringLiteral("&Save && Exit"), {}, &Form1::onSaveClicked),
        },
        *this);
    auto* openMenu = new QAction(this);
    openMenu->setShortcuts(WindowMenu::keys());
    connect(openMenu, &QAction::triggered, menu_, &WindowMenu::openByKeyboard);
    addAction(openMenu);
}

void Form1::copyCharactersInto(party::PartyModel& model) const {
    for (int k = 0; k < party::kSlotCount; ++k) {
        const auto at = static_cast<std::size_t>(k);
        model.setName(k, charname_.at(at)->text());
        model.setClass(k, class_.at(at)->currentText());
    }
}

party::PartyModel Form1::partyOnScreen() const {
    party::PartyModel party = model_;
    copyCharactersInto(party);
    return party;
}

// A party shown whole comes from a file: it starts a history of its own, with
// nothing to undo.
void Form1::showParty(const party::PartyModel& party) {
    applyEdit(party::PartyReplacement{model_, party});
    resetHistory();
}

void Form1::openFile(const QString& path) {
    if (commandRunning_) {
        return;
    }
    const QScopedValueRollback running(commandRunning_, true);
    opener_.open(path);
}

void Form1::onOpenPressed() {
    if (commandRunning_) {
        return;
    }
    const QScopedValueRollback running(commandRunning_, true);
    opener_.openChosen([this](const QString& startFolder) {
        return modFileSys::ShowOpenDialog(saveDialog_, startFolder, QStringLiteral("*.pty"));
    });
}

void Form1::onRandomPressed() {
    if (commandRunning_) {
        return;
    }
    const QScopedValueRollback running(commandRunning_, true);
    if (const auto party = random_.run(partyOnScreen())) {
        replaceParty(*party);
    }
}

void Form1::contextMenuEvent(QContextMenuEvent* event) {
    menu_->popup(event->globalPos());
}

// Centres the window on its first showing; a window already placed by
// someone (Qt marks it as moved) keeps its place.
void Form1::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    if (testAttribute(Qt::WA_Moved)) {
        return;
    }
    QRect frame = frameGeometry();
    frame.moveCenter(screen()->availableGeometry().center());
    move(frame.topLeft());
}

void Form1::replaceParty(const party::PartyModel& party) {
    push(party::PartyReplacement{model_, party});
}

void Form1::resetHistory() {
    history_.clear();
    endNameBurst();
}

bool Form1::formationHasKeyboard() const {
    return std::any_of(coord_.begin(), coord_.end(),
                       [](const CoordBox* cell) { return cell->hasFocus(); });
}

void Form1::toggleFormationCursor() {
    if (formationHasKeyboard()) {
        leaveFormation();
        return;
    }
    focusBeforeFormation_ = focusWidget();
    coord_.at(static_cast<std::size_t>(formationCursor_))->setFocus(Qt::OtherFocusReason);
}

void Form1::moveFormationCursor(int from, party::Direction direction) {
    if (const auto to = party::neighbour(from, direction)) {
        formationCursor_ = *to;
        coord_.at(static_cast<std::size_t>(*to))->setFocus(Qt::OtherFocusReason);
    }
}

// Back to the control that had the keyboard before, or to the first name.
void Form1::leaveFormation() {
    QWidget* back = focusBeforeFormation_.data();
    if (back == nullptr || qobject_cast<CoordBox*>(back) != nullptr) {
        back = charname_.front();
    }
    back->setFocus(Qt::OtherFocusReason);
}

// A press that exchanges two cells is a step; one that only selects a cell or
// takes the selection away is not.
void Form1::onCoordPressed(int cell) {
    if (const auto exchange = party::exchangeOnPress(model_, cell)) {
        push(*exchange);
        return;
    }
    apply(model_.pressCell(cell));
}

void Form1::apply(const party::CellUpdate& update) {
    CoordBox& cell = *coord_.at(static_cast<std::size_t>(update.cell));
    if (update.look.has_value()) {
        cell.showLook(*update.look);
    }
    if (update.label.has_value()) {
        cell.showLabel(*update.label);
    }
}

// The history's own changes to a box arrive here too, with the model already
// holding the new text: only the user's are new steps.
void Form1::onNameChanged(int slot) {
    const QString& before = model_.slot(slot).name;
    const QString after = charname_.at(static_cast<std::size_t>(slot))->text();
    if (after != before) {
        push(party::NameChange{slot, before, after});
    }
}

void Form1::onClassChanged(int slot) {
    const QString& before = model_.slot(slot).class_;
    const QString after = class_.at(static_cast<std::size_t>(slot))->currentText();
    if (after != before) {
        push(party::ClassChange{slot, before, after});
    }
}

// Pushing applies the edit.
void Form1::push(party::PartyEdit edit) {
    const QString text = editText(edit, model_);
    auto* command = new EditCommand([this](const party::PartyEdit& step) { applyEdit(step); },
                                    std::move(edit), nameBurst_);
    command->setText(text);
    history_.push(command);
}

// Undo and redo take any selection away first, as a press before an
// exchange does, and end the name burst: typing on is a new step.
void Form1::undo() {
    endNameBurst();
    apply(model_.clearSelection());
    history_.undo();
}

void Form1::redo() {
    endNameBurst();
    apply(model_.clearSelection());
    history_.redo();
}

void Form1::endNameBurst() {
    ++nameBurst_;
}

void Form1::applyEdit(const party::PartyEdit& edit) {
    apply(party::applyEdit(model_, edit));
    showModel();
}

void Form1::apply(const std::vector<party::CellUpdate>& updates) {
    for (const party::CellUpdate& update : updates) {
        apply(update);
    }
}

// Only controls that differ from the model change: a name box being typed in
// keeps its cursor.
void Form1::showModel() {
    for (int i = 0; i < party::kCellCount; ++i) {
        coord_.at(static_cast<std::size_t>(i))->showLabel(model_.cell(i).label);
    }
    for (int k = 0; k < party::kSlotCount; ++k) {
        const auto at = static_cast<std::size_t>(k);
        const party::CharacterSlot& slot = model_.slot(k);
        if (charname_.at(at)->text() != slot.name) {
            charname_.at(at)->setText(slot.name);
        }
        if (class_.at(at)->currentText() != slot.class_) {
            class_.at(at)->setCurrentText(slot.class_);
        }
    }
}

// The save-and-exit command starts here. The command lets pending events
// run before it shows the dialog, so a second press of a quick double click
// arrives while it runs: that press is ignored.
void Form1::onSaveClicked() {
    if (commandRunning_) {
        return;
    }
    const QScopedValueRollback running(commandRunning_, true);
    const auto askFileName = [this](const QString& startFolder, const QString& pattern,
                                    const QString& caption, const QString& proposedName) {
        return modFileSys::ShowSaveDialog(saveDialog_, startFolder, pattern, caption,
                                          proposedName);
    };
    const auto copyCharacters = [this](party::PartyModel& model) { copyCharactersInto(model); };
    if (SaveAndExit(services_, askFileName, model_, copyCharacters, opener_.openedFile()) ==
        SaveOutcome::Written) {
        close();
    }
}

}  // namespace main_window
