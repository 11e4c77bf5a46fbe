#include "platform/widgets/qt_modal_prompts.h"

#include "platform/widgets/twips.h"

#include <QAbstractButton>
#include <QApplication>
#include <QGridLayout>
#include <QInputDialog>
#include <QLabel>
#include <QMessageBox>
#include <QScreen>
#include <QTextBoundaryFinder>

#include <algorithm>

namespace platform {
namespace {

QMessageBox::StandardButtons buttonsFor(MessageStyle style) {
    switch (style) {
    case MessageStyle::RetryCancel:
        return QMessageBox::Retry | QMessageBox::Cancel;
    case MessageStyle::WarningSaveDiscardCancel:
        return QMessageBox::Save | QMessageBox::Discard | QMessageBox::Cancel;
    case MessageStyle::Ok:
    case MessageStyle::CriticalOk:
        break;
    }
    return QMessageBox::Ok;
}

QMessageBox::Icon iconFor(MessageStyle style) {
    switch (style) {
    case MessageStyle::CriticalOk:
        return QMessageBox::Critical;
    case MessageStyle::WarningSaveDiscardCancel:
        return QMessageBox::Warning;
    case MessageStyle::Ok:
    case MessageStyle::RetryCancel:
        break;
    }
    return QMessageBox::NoIcon;
}

MessageButton buttonFrom(int pressed) {
    switch (pressed) {
    case QMessageBox::Retry:
        return MessageButton::Retry;
    case QMessageBox::Cancel:
        return MessageButton::Cancel;
    case QMessageBox::Save:
        return MessageButton::Save;
    case QMessageBox::Discard:
        return MessageButton::Discard;
    default:
        return MessageButton::Ok;
    }
}

// Lines of a message break only where the text allows it. A path without
// such a place (one long folder name; backslashes, which are none) would
// widen the box past the screen's edge, so a run longer than this gets
// invisible break opportunities: after its separators, and at this length.
constexpr qsizetype kLongestUnbrokenRun = 30;
constexpr QChar kZeroWidthSpace{0x200B};

QString withBreakableRuns(const QString& text) {
    QString result;
    result.reserve(text.size() + text.size() / kLongestUnbrokenRun);
    QTextBoundaryFinder lineBreaks(QTextBoundaryFinder::Line, text);
    qsizetype runStart = 0;
    for (qsizetype runEnd = lineBreaks.toNextBoundary(); runEnd > 0;
         runEnd = lineBreaks.toNextBoundary()) {
        const QStringView run = QStringView(text).sliced(runStart, runEnd - runStart);
        runStart = runEnd;
        if (run.size() <= kLongestUnbrokenRun) {
            result += run;
            continue;
        }
        qsizetype sinceBreak = 0;
        for (const QChar c : run) {
            result += c;
            ++sinceBreak;
            const bool separator = c == u'/' || c == u'\\';
            if ((separator || sinceBreak >= kLongestUnbrokenRun) && !c.isHighSurrogate()) {
                result += kZeroWidthSpace;
                sinceBreak = 0;
            }
        }
    }
    return result;
}

// Qt leaves 50 pixels beside the title for what else the title bar holds;
// window managers draw the title, often in bold, beside an icon and up to
// three buttons, and cut it where the box is too narrow.
int widthForTitle(const QString& title) {
    QFont font = QApplication::font("QMdiSubWindowTitleBar");
    font.setBold(true);
    const QFontMetrics metrics(font);
    return metrics.horizontalAdvance(title) + 8 * metrics.height();
}

// Room for the title, though never more than half the screen.
int roomForTitle(const QWidget& box) {
    const int halfScreen = box.screen()->availableGeometry().width() / 2;
    return std::min(widthForTitle(box.windowTitle()), halfScreen);
}

// The box sizes itself to its layout's minimum, so a fixed spacer across
// the layout makes room for the title.
void makeRoomForTitle(QMessageBox& box) {
    auto* grid = qobject_cast<QGridLayout*>(box.layout());
    if (grid == nullptr) {
        return;
    }
    grid->addItem(new QSpacerItem(roomForTitle(box), 0, QSizePolicy::Fixed, QSizePolicy::Fixed),
                  grid->rowCount(), 0, 1, grid->columnCount());
}

}  // namespace

MessageButton QtModalPrompts::showMessage(const QString& text, MessageStyle style,
                                          const QString& title) {
    QMessageBox box(iconFor(style), title, withBreakableRuns(text), buttonsFor(style),
                    QApplication::activeWindow());
    makeRoomForTitle(box);
    // The same words on every system, each with its key (some platform
    // themes say "Close without Saving" for Discard); Enter saves, the one
    // answer that loses nothing.
    if (QAbstractButton* save = box.button(QMessageBox::Save)) {
        save->setText(QStringLiteral("&Save"));
        box.setDefaultButton(QMessageBox::Save);
    }
    if (QAbstractButton* discard = box.button(QMessageBox::Discard)) {
        discard->setText(QStringLiteral("&Discard"));
    }
    // Escape and the title bar's close button count as Cancel where there is
    // one, as Ok otherwise: QMessageBox picks the escape button that way.
    return buttonFrom(box.exec());
}

QString QtModalPrompts::askText(const QString& prompt, const QString& title,
                                const QString& proposed, QPoint topLeftTwips) {
    QInputDialog dialog(QApplication::activeWindow());
    dialog.setWindowTitle(title);
    dialog.setLabelText(prompt);
    dialog.setTextValue(proposed);
    // The dialog takes its layout's minimum size, which its prompt's label
    // sets.
    if (auto* label = dialog.findChild<QLabel*>()) {
        label->setMinimumWidth(roomForTitle(dialog));
    }
    dialog.move(twips::toPixels(topLeftTwips));
    return dialog.exec() == QDialog::Accepted ? dialog.textValue() : QString();
}

}  // namespace platform
