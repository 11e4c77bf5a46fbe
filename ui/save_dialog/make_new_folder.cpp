#include "ui/errors/mod_error.h"
#include "ui/save_dialog/mod_file_sys.h"

#include "platform/system/asking.h"
#include "platform/system/file_system.h"
#include "platform/system/modal_prompts.h"
#include "platform/system/services.h"
#include "ui/save_dialog/rules/disk_questions.h"

namespace modFileSys {
namespace {

void removeFirst(QString& name, QChar separator) {
    if (name.startsWith(separator)) {
        name.remove(0, 1);
    }
}

void removeLast(QString& name, QChar separator) {
    if (name.endsWith(separator)) {
        name.chop(1);
    }
}

// Users type "\Maps\" or "/Maps/" as often as "Maps": one separator of each
// kind is dropped at each end; anything else is left for the file system to
// judge.
QString cleanedFolderName(QString name) {
    for (const QChar separator : {u'\\', u'/'}) {
        removeFirst(name, separator);
        removeLast(name, separator);
    }
    return name;
}

}  // namespace

void MakeNewFolder(platform::Services& services, const QString& parentPath, int x, int y) {
    const QString answer = services.prompts.askText(QStringLiteral("Enter New Directory Name"),
                                                    QStringLiteral("Create Directory"),
                                                    QStringLiteral("New Folder"), QPoint(x, y));
    if (answer.isEmpty()) {
        return;
    }
    const QString folder = platform::withTrailingSeparator(parentPath) + cleanedFolderName(answer);
    if (!save_dialog::DiskQuestions(services).createFolder(folder)) {
        modError::ReportError(services.prompts, QStringLiteral("Invalid Directory or Path"),
                              QStringLiteral("Error"), platform::MessageStyle::CriticalOk);
    }
}

}  // namespace modFileSys
