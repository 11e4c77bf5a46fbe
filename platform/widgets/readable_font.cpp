#include "platform/widgets/readable_font.h"

#include <QApplication>
#include <QFont>
#include <QFontDatabase>
#include <QFontInfo>

#include <algorithm>
#include <array>

namespace platform {

std::optional<QString> replacementForDialogFont(const QString& resolvedFamily,
                                                const QStringList& installedFamilies) {
    // What the dialog font comes out as on Windows, by version and setting.
    constexpr std::array<QStringView, 5> kDialogFonts{u"MS Shell Dlg 2", u"MS Shell Dlg", u"Tahoma",
                                                      u"Microsoft Sans Serif", u"Segoe UI"};
    const auto named = [&resolvedFamily](QStringView family) {
        return resolvedFamily.compare(family, Qt::CaseInsensitive) == 0;
    };
    if (std::any_of(kDialogFonts.begin(), kDialogFonts.end(), named)) {
        return std::nullopt;
    }
    // Fonts close to Tahoma in width first, so the drawn layouts fit: Wine's
    // own, those Windows brings, then the sans-serif fonts of Linux desktops.
    constexpr std::array<QStringView, 8> kCandidates{
        u"Tahoma",          u"Verdana",   u"Arial",    u"DejaVu Sans",
        u"Liberation Sans", u"Noto Sans", u"FreeSans", u"Bitstream Vera Sans"};
    for (QStringView candidate : kCandidates) {
        const auto installed = std::find_if(
            installedFamilies.begin(), installedFamilies.end(), [candidate](const QString& family) {
                return family.compare(candidate, Qt::CaseInsensitive) == 0;
            });
        if (installed != installedFamilies.end()) {
            return *installed;
        }
    }
    return std::nullopt;
}

void useReadableApplicationFont() {
#ifdef Q_OS_WIN
    QFont font = QApplication::font();
    const auto replacement =
        replacementForDialogFont(QFontInfo(font).family(), QFontDatabase::families());
    if (!replacement) {
        return;
    }
    font.setFamilies({*replacement});
    // Qt's Windows font engine draws a glyph within the box Wine reports for
    // it, and Wine draws small unsmoothed glyphs a pixel off that box: letters
    // lose a stem. Asked for antialiasing, the engine leaves a margin.
    font.setStyleStrategy(QFont::PreferAntialias);
    QApplication::setFont(font);
#endif
}

}  // namespace platform
