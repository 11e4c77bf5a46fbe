#include "ui/main/history_keys.h"

#include "platform/widgets/system_keys.h"
#include "ui/main/window_menu.h"

#include <QKeyEvent>
#include <QStringList>

namespace main_window {
namespace {

// The keys promised on every platform, each list's first named in the help.
QList<QKeySequence> ownUndoKeys() {
    return {QKeySequence(Qt::CTRL | Qt::Key_Z)};
}

QList<QKeySequence> withPlatformKeys(QList<QKeySequence> keys, QKeySequence::StandardKey which) {
    for (const QKeySequence& key : QKeySequence::keyBindings(which)) {
        if (!keys.contains(key)) {
            keys << key;
        }
    }
    return keys;
}

QString spoken(const QList<QKeySequence>& keys) {
    QStringList names;
    for (const QKeySequence& key : keys) {
        // Qt calls it "Menu", which reads as the window's menu itself.
        names << (key == QKeySequence(Qt::Key_Menu) ? QStringLiteral("Menu key")
                                                    : key.toString(QKeySequence::NativeText));
    }
    return names.join(QStringLiteral(" or "));
}

}  // namespace

QList<QKeySequence> undoKeys() {
    return withPlatformKeys(ownUndoKeys(), QKeySequence::Undo);
}

QList<QKeySequence> redoKeys() {
    return withPlatformKeys(platform::redoKeysOwnFirst(), QKeySequence::Redo);
}

QList<QKeySequence> openKeys() {
    return withPlatformKeys({QKeySequence(Qt::CTRL | Qt::Key_O)}, QKeySequence::Open);
}

QList<QKeySequence> randomPartyKeys() {
    return {QKeySequence(Qt::CTRL | Qt::Key_R)};
}

QList<QKeySequence> saveKeys() {
    return withPlatformKeys({QKeySequence(Qt::CTRL | Qt::Key_S)}, QKeySequence::Save);
}

QList<QKeySequence> saveAsKeys() {
    return withPlatformKeys({QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_S)}, QKeySequence::SaveAs);
}

bool isHistoryKey(const QKeyEvent& event) {
    // A keypad key counts as the same key.
    const QKeySequence pressed(
        QKeyCombination(event.modifiers() & ~Qt::KeypadModifier, Qt::Key(event.key())));
    return undoKeys().contains(pressed) || redoKeys().contains(pressed);
}

// The keys each platform promises, its own first: Windows names Ctrl+Y for
// redo first, as its menus do.
QString windowKeysHelp() {
    return QStringLiteral(
               "%1: open a party\n"
               "%2: save the party into its file; %3: save it under another name\n"
               "%4: a random party in place of this one\n"
               "%5: undo the last exchange, name or class change, or random party\n"
               "%6: redo it\n"
               "%7: the window's menu")
        .arg(spoken(openKeys().first(1)), spoken(saveKeys().first(1)),
             spoken(saveAsKeys().first(1)), spoken(randomPartyKeys()), spoken(ownUndoKeys()),
             spoken(platform::redoKeysOwnFirst()), spoken(WindowMenu::keys()));
}

}  // namespace main_window
