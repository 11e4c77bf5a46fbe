#include "platform/system/file_type_notice.h"

#include <QtGlobal>

#ifdef Q_OS_WIN
#include <shlobj.h>
#endif

namespace platform {

void announceFileTypesChanged() {
#ifdef Q_OS_WIN
    SHChangeNotify(SHCNE_ASSOCCHANGED, SHCNF_IDLIST, nullptr, nullptr);
#endif
}

}  // namespace platform
