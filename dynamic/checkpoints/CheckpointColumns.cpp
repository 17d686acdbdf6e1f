#include "checkpoints/CheckpointColumns.h"

#include "definitions/core/Kind.h"

#include <QHeaderView>
#include <QTableView>

namespace tarvel {

void sizeCheckpointColumns(QWidget *window, const DefinitionKind &kind)
{
    auto *grid = window->findChild<QTableView *>(QStringLiteral("DataGrid1"));
    if (!grid)
        return;
    // The number and the cycle hold a few digits, the texts their usual length; the last column
    // (责任人) takes what is left.
    grid->horizontalHeader()->setStretchLastSection(true);
    const struct {
        const char *column;
        int width;
    } widths[] = {{"jcdbh", 48}, {"jcdmc", 120}, {"jczq", 44}, {"dw", 40}, {"jcyq", 150}, {"jcsd", 100}, {"jcrq", 100}};
    for (const auto &w : widths) {
        if (const int i = kind.indexOf(QLatin1String(w.column)); i >= 0)
            grid->setColumnWidth(i, w.width);
    }
}

} // namespace tarvel
