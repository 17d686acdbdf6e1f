#include "inspection/CheckpointColumns.h"

#include "definitions/core/Kind.h"

#include <QTableView>

namespace tarvel {

void sizeCheckpointColumns(QWidget *window, const DefinitionKind &kind)
{
    auto *grid = window->findChild<QTableView *>(QStringLiteral("DataGrid1"));
    if (!grid)
        return;
    // The number and the cycle hold a few digits, the texts their usual length; the last column
    // (责任人) takes what is left.
    const struct {
        const char *column;
        int width;
    } widths[] = {{"jcdbh", 56}, {"jcdmc", 140}, {"jczq", 48}, {"dw", 48}, {"jcyq", 180}, {"jcsd", 110}, {"jcrq", 100}};
    for (const auto &w : widths) {
        if (const int i = kind.indexOf(QLatin1String(w.column)); i >= 0)
            grid->setColumnWidth(i, w.width);
    }
}

} // namespace tarvel
