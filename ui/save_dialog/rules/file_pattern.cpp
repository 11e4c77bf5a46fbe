#include "ui/save_dialog/rules/file_pattern.h"

namespace save_dialog {
namespace {

// Wildcard match that remembers only the last "*": on a mismatch it lets
// that star take one more character. Linear for the usual patterns.
bool wildcardMatches(QStringView pattern, QStringView name) {
    qsizetype p = 0;
    qsizetype n = 0;
    qsizetype starAt = -1;
    qsizetype nameAtStar = 0;
    while (n < name.size()) {
        if (p < pattern.size() && (pattern[p] == u'?' || pattern[p] == name[n])) {
            ++p;
            ++n;
        } else if (p < pattern.size() && pattern[p] == u'*') {
            starAt = p++;
            nameAtStar = n;
        } else if (starAt >= 0) {
            p = starAt + 1;
            n = ++nameAtStar;
        } else {
            return false;
        }
    }
    while (p < pattern.size() && pattern[p] == u'*') {
        ++p;
    }
    return p == pattern.size();
}

bool patternMatches(QStringView pattern, QStringView name) {
    if (wildcardMatches(pattern, name)) {
        return true;
    }
    const bool anyExtension = pattern.endsWith(u".*");
    return anyExtension && wildcardMatches(pattern.chopped(2), name);
}

}  // namespace

FilePattern::FilePattern(const QString& patterns) {
    for (const QString& pattern : patterns.split(u';', Qt::SkipEmptyParts)) {
        if (const QString trimmed = pattern.trimmed(); !trimmed.isEmpty()) {
            foldedPatterns_ << trimmed.toCaseFolded();
        }
    }
}

bool FilePattern::matches(QStringView foldedName) const {
    for (const QString& pattern : foldedPatterns_) {
        if (patternMatches(pattern, foldedName)) {
            return true;
        }
    }
    return false;
}

}  // namespace save_dialog
