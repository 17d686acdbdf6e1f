#pragma once
#include <QString>

#include <functional>

typedef struct lxw_workbook lxw_workbook;

namespace tarvel {

// Writes an Excel workbook (.xlsx) to `path` through the suite's file guard (core/SafeFile.h):
// a data file of the suite is refused, the workbook is made under a temporary name beside
// `path` and takes its name only when complete, so a failure leaves the file before it as it
// was. `fill` adds the sheets and returns false when the workbook cannot be made (a sheet the
// format refuses). Returns the failure in Chinese (what failed and why), or "" on success.
QString writeWorkbook(const QString &path, const std::function<bool(lxw_workbook *)> &fill);

} // namespace tarvel
