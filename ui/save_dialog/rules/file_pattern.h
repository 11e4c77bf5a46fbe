#pragma once

#include <QString>
#include <QStringList>
#include <QStringView>

namespace save_dialog {

// The file list's pattern, such as "*.pty" or "*.txt;*.log": "*" stands for
// any run of characters and "?" for one. Names are compared without regard
// to case, so "P.PTY" matches "*.pty". As on the classic file lists, a
// pattern ending in ".*" also takes names without that extension: "*.*"
// lists every name, with or without a dot.
class FilePattern {
public:
    explicit FilePattern(const QString& patterns);

    // `foldedName` must be the name after QString::toCaseFolded(); the list
    // folds each name once and uses it for sorting too.
    bool matches(QStringView foldedName) const;

private:
    QStringList foldedPatterns_;
};

}  // namespace save_dialog
