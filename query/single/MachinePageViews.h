#pragma once
#include "core/DbError.h"
#include "core/QueryRowsModel.h"
#include "shared/GridColumns.h"

#include <QList>
#include <QSqlDatabase>
#include <QWidget>

#include <array>

class QGroupBox;
class QLineEdit;
class QTableView;

namespace quillet {

// One of the nine pages of the single-machine query that show a machine: its fields and its
// grids in frames, each bound to one of the page's data sources (Adodc_sbqk(0..2)). The page
// reads its sources when asked and lays its frames out by the tab control's size.
class MachinePageView : public QWidget {
    Q_OBJECT
public:
    // `caption` is one of machinePageCaptions() but "设备列表".
    MachinePageView(const QString &caption, QWidget *parent = nullptr);

    const QString &caption() const { return m_caption; }
    // Reads the page's sources for machine `key` (-1: none) and shows them; on an error the page
    // keeps what it showed.
    qorva::DbError retrieve(const QSqlDatabase &db, qint64 key);
    // Places the frames and their grids for a tab control of `tab` pixels (the page area's size
    // plus the height of the tab strip above it).
    void layout_tab(const QSize &tab, int stripHeight);

    QTableView *grid(int i) const { return m_grids.value(i); }
    QLineEdit *field(const QString &name) const;
    const qorva::QueryRowsModel &source(int i) const { return *m_sources.at(i); }

private:
    struct Grid {
        int source;
        QList<GridColumn> columns;
    };
    struct Field {
        QLineEdit *box;
        int source;
        QString field;
    };
    void addFrame(const QString &frameName, const QString &title, const QString &gridName, int source,
                  const QList<GridColumn> &columns);
    void addFields(const QList<std::pair<QString, QString>> &labelsAndFields, int source, bool locked);
    void buildAsset();
    void showSources();

    QString m_caption;
    int m_frameTop = 0; // twips below the tab control's top
    QWidget *m_fieldsArea = nullptr;
    QList<QGroupBox *> m_frames;
    QList<QTableView *> m_grids;
    QList<Grid> m_gridSpecs;
    QList<Field> m_fields;
    std::array<qorva::QueryRowsModel *, 3> m_sources{};
};

} // namespace quillet
