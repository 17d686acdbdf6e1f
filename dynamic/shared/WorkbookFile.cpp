#include "shared/WorkbookFile.h"

#include "core/SafeFile.h"

#include <QDir>
#include <QFile>

#include <cerrno>

#include <xlsxwriter.h>

namespace tarvel {

namespace {

// The causes a failed workbook write can have that the system names; any other number left
// in errno by the library is no cause of ours.
int diskCause(int code)
{
    switch (code) {
    case ENOSPC:
    case EDQUOT:
    case EACCES:
    case EPERM:
    case EROFS:
    case EIO:
    case EFBIG:
    case ENAMETOOLONG:
        return code;
    default:
        return 0;
    }
}

} // namespace

QString writeWorkbook(const QString &path, const std::function<bool(lxw_workbook *)> &fill)
{
    qorva::files::SafeFile out(path);
    if (!out.open())
        return out.error().text;
    lxw_workbook *book = workbook_new(QFile::encodeName(out.temporaryPath()).constData());
    if (!book) {
        out.fail(diskCause(errno));
        return out.error().text;
    }
    if (!fill(book)) {
        workbook_close(book);
        return QStringLiteral("不能生成工作簿“%1”：内容超出了工作簿格式的限制").arg(QDir::toNativeSeparators(path));
    }
    errno = 0;
    if (workbook_close(book) != LXW_NO_ERROR) {
        out.fail(diskCause(errno));
        return out.error().text;
    }
    if (!out.commit())
        return out.error().text;
    return {};
}

} // namespace tarvel
