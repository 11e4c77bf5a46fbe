#include "ui/main/shown_file_name.h"

#include "platform/system/control_characters.h"

#include <QFont>
#include <QFontMetrics>
#include <QStringList>
#include <QTextLayout>
#include <QTextOption>

namespace main_window {
namespace {

constexpr int kMenuItemNameCharacters = 40;
constexpr int kToolTipLineCharacters = 60;

}  // namespace

QString menuItemFileName(const QString& name, const QFont& font) {
    const QFontMetrics metrics(font);
    return metrics
        .elidedText(platform::withControlCharactersAsSpaces(name), Qt::ElideMiddle,
                    metrics.averageCharWidth() * kMenuItemNameCharacters)
        .replace(u'&', QStringLiteral("&&"));
}

QString toolTipLines(const QString& text, const QFont& font) {
    const QString shown = platform::withControlCharactersAsSpaces(text);
    QTextLayout layout(shown, font);
    QTextOption option;
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    layout.setTextOption(option);
    const qreal width = QFontMetrics(font).averageCharWidth() * kToolTipLineCharacters;
    QStringList lines;
    layout.beginLayout();
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        line.setLineWidth(width);
        lines << shown.sliced(line.textStart(), line.textLength());
    }
    layout.endLayout();
    return lines.join(u'\n');
}

}  // namespace main_window
