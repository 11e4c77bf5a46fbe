#include "ui/main/form1.h"

#include "party/party_file.h"
#include "party/random_party.h"
#include "platform/system/services.h"
#include "platform/widgets/fitting_font.h"
#include "platform/widgets/twips.h"
#include "ui/main/class_list.h"
#include "ui/main/fixed_texts.h"
#include "ui/main/formation_area_tip.h"
#include "ui/main/formation_view.h"
#include "ui/main/history_keys.h"
#include "ui/main/layout.h"
#include "ui/main/name_box.h"
#include "ui/main/party_file_drop.h"
#include "ui/main/place_and_name.h"
#include "ui/main/shown_file_name.h"
#include "ui/main/window_menu.h"
#include "ui/main/window_note.h"

#include <QAction>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QShowEvent>
#include <QToolTip>

#include <utility>
#include <vector>

namespace main_window {
namespace {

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
      opener_(services, document_, busy_, askFileName()),
      saver_(services, document_, busy_),
      random_(services, document_, busy_, askFileName(), std::move(seeds)) {
    setWindowTitle(QStringLiteral("Keldrath Party Generator"));
    setFixedSize(platform::twips::toPixels(layout::kClient.width()),
                 platform::twips::toPixels(layout::kClient.height()));
    // Before any control exists: a font set later reaches every control
    // again, and each class list would build its drop-down anew.
    setFont(platform::fittingFont(font(), fixedTexts(*this)));
    // Undo and redo are actions of the window with its shortcuts, so they
    // work wherever the focus is in it.
    PartyHistory& history = document_.history();
    QAction* undo = history.createUndoAction(this);
    undo->setShortcuts(undoKeys());
    addAction(undo);
    QAction* redo = history.createRedoAction(this);
    redo->setShortcuts(redoKeys());
    addAction(redo);
    formation_ = new FormationView(*this, document_.party());
    formationTip_ = new FormationAreaTip(*this);
    createCharacters(*undo, *redo);
    createSaveButton();
    setFocusOrder();
    createMenu(*undo, *redo);
    showPartyFile();
    connect(&document_, &PartyDocument::pathChanged, this, &Form1::showPartyFile);
    connect(&document_, &PartyDocument::saved, this, &Form1::confirmSave);

    connect(formation_, &FormationView::pressed, &history, &PartyHistory::press);
    connect(&history, &PartyHistory::cellsUpdated, formation_, &FormationView::showLooks);
    connect(&history, &PartyHistory::partyChanged, this, [this] {
        formation_->showParty(document_.party());
        showCharacters();
    });
    // Queued: the drop is over before any box asks something.
    connect(new PartyFileDrop(*this), &PartyFileDrop::dropped, this, &Form1::openFile,
            Qt::QueuedConnection);
}

void Form1::createCharacters(QAction& undo, QAction& redo) {
    for (int k = 0; k < party::kSlotCount; ++k) {
        const auto at = static_cast<std::size_t>(k);
        const party::CharacterSlot& slot = document_.party().slot(k);

        // Label1 holds characters 1 and 2, Label2 characters 3 and 4, and so on.
        auto* label = new QLabel(characterLabel(k), this);
        placeAndName(*label, layout::label(k), QStringLiteral("Label%1").arg(k / 2 + 1), k % 2);

        auto* name = new NameBox(&undo, &redo, this);
        name->setText(slot.name);
        placeAndName(*name, layout::charname(k), u"charname", k);
        connect(name, &QLineEdit::textChanged, &document_.history(),
                [this, k](const QString& text) { document_.history().changeName(k, text); });
        connect(name, &NameBox::focusLeft, &document_.history(), &PartyHistory::endBurst);
        name->setAccessibleName(QStringLiteral("Character %1 name").arg(k + 1));
        charname_.at(at) = name;

        auto* classList = new ClassList(this);
        placeAndName(*classList, layout::class_(k), u"class", k);
        classList->setAccessibleName(QStringLiteral("Character %1 class").arg(k + 1));
        for (const QStringView option : party::kClassOptions) {
            classList->addItem(option.toString());
        }
        classList->setCurrentText(slot.class_);
        connect(
            classList, &QComboBox::currentIndexChanged, &document_.history(),
            [this, k, classList] { document_.history().changeClass(k, classList->currentText()); });
        class_.at(at) = classList;
    }
    formation_->setFocusHome(*charname_.front());
    // The Tab order leaves the formation out: where a player starts, the
    // first name box tells how to reach it.
    NameBox& first = *charname_.front();
    first.setAccessibleDescription(
        first.accessibleDescription() +
        QStringLiteral(". The formation above the characters: F6 arranges it with the keyboard."));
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
    connect(save_, &QPushButton::clicked, this, &Form1::onSaveAndExit);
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
void Form1::createMenu(QAction& undo, QAction& redo) {
    const auto command = [this](const QString& text, const QList<QKeySequence>& keys, auto run) {
        auto* action = new QAction(text, this);
        action->setShortcuts(keys);
        connect(action, &QAction::triggered, this, run);
        addAction(action);
        return action;
    };
    saveAction_ = command({}, saveKeys(), &Form1::onSave);
    menu_ = new WindowMenu(
        {
            .open = command(QStringLiteral("&Open Party\u2026"), openKeys(), &Form1::onOpenPressed),
            .save = saveAction_,
            .saveAs = command(QStringLiteral("Save &As\u2026"), saveAsKeys(), &Form1::onSaveAs),
            .random = command(QStringLiteral("Random &Party"), randomPartyKeys(),
                              &Form1::onRandomPressed),
            .undo = &undo,
            .redo = &redo,
            // F6 moves between the parts of a window in many programs; here it
            // takes the keyboard into the formation, which the Tab order
            // leaves out.
            .arrange =
                command(QStringLiteral("Arrange with the &Keyboard"), {QKeySequence(Qt::Key_F6)},
                        [this] { formation_->toggleKeyboard(); }),
            // The menu's own "&&" shows one ampersand, as on the button.
            .saveAndExit = command(QStringLiteral("&Save && Exit"), {}, &Form1::onSaveAndExit),
        },
        *this);
    auto* openMenu = new QAction(this);
    openMenu->setShortcuts(WindowMenu::keys());
    connect(openMenu, &QAction::triggered, menu_, &WindowMenu::openByKeyboard);
    addAction(openMenu);
}

void Form1::showCharacters() {
    for (int k = 0; k < party::kSlotCount; ++k) {
        const auto at = static_cast<std::size_t>(k);
        const party::CharacterSlot& slot = document_.party().slot(k);
        if (charname_.at(at)->text() != slot.name) {
            charname_.at(at)->setText(slot.name);
        }
        if (class_.at(at)->currentText() != slot.class_) {
            class_.at(at)->setCurrentText(slot.class_);
        }
    }
}

// The Save item names the file it writes into, within the menu's bounds;
// the tooltip gives the whole path.
void Form1::showPartyFile() {
    const QString into = saver_.target();
    saveAction_->setText(
        into.isEmpty() ? QStringLiteral("Sa&ve")
                       : QStringLiteral("Sa&ve to %1")
                             .arg(menuItemFileName(QFileInfo(into).fileName(), menu_->font())));
    const QString& file = document_.path();
    formationTip_->setText(
        file.isEmpty()
            ? QStringLiteral("Party file: none yet; %1 saves the party in one.")
                  .arg(saveKeys().front().toString(QKeySequence::NativeText))
            : toolTipLines(QStringLiteral("Party file: %1").arg(QDir::toNativeSeparators(file)),
                           QToolTip::font()));
}

void Form1::openFile(const QString& path) {
    commands_.run([this, &path] { opener_.open(path); });
}

void Form1::onOpenPressed() {
    commands_.run([this] {
        opener_.openChosen([this](const QString& startFolder) {
            return modFileSys::ShowOpenDialog(saveDialog_, startFolder, party::partyFilePattern());
        });
    });
}

void Form1::onRandomPressed() {
    commands_.run([this] { random_.run(); });
}

AskFileName Form1::askFileName() {
    return [this](const QString& startFolder, const QString& pattern, const QString& caption,
                  const QString& proposedName) {
        return modFileSys::ShowSaveDialog(saveDialog_, startFolder, pattern, caption, proposedName);
    };
}

// The save-and-exit command lets pending events run before it shows the
// dialog, so a second press of a quick double click arrives while it runs.
void Form1::onSaveAndExit() {
    commands_.run([this] {
        if (SaveAndExit(services_, document_, busy_).run(askFileName()) == SaveOutcome::Written) {
            close();
        }
    });
}

void Form1::onSave() {
    commands_.run([this] { saver_.save(askFileName()); });
}

void Form1::onSaveAs() {
    commands_.run([this] { saver_.saveAs(askFileName()); });
}

// A save shows no other sign of itself (also one made at the question before
// the party gives way): the note says where the party went.
void Form1::confirmSave(const QString& path) {
    WindowNote::of(*this).showConfirmation(
        QStringLiteral("Saved to %1").arg(QFileInfo(path).fileName()));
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

}  // namespace main_window
