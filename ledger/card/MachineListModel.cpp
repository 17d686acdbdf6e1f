#include "ledger/card/MachineListModel.h"

#include "ledger/card/CardStore.h"

#include <QLocale>
#include <QSqlQuery>

namespace qorva::ledger {

namespace {

struct GridColumn {
    const char *expr;
    const char *caption; // empty for a column the grid does not show
    bool money;
};

const GridColumn kColumns[] = {
    {"EQUIPMENTID", "", false},
    {"EQUIPMENTNO", "设备编号", false},
    {"EQUIPMENTNAME", "设备名称", false},
    {"MODEL", "型号", false},
    {"PATTERN", "规格", false},
    {"PRODUCEDDATE", "出厂日期", false},
    {"PRODUCEDNATIONALITY", "生产国别", false},
    {"PRODUCEDWORKS", "生产厂名", false},
    {"PRODUCEDSN", "出厂编号", false},
    {"INSTALLEDDATE", "安装年月", false},
    {"DATEFROM", "始用年月", false},
    {"MACHINEQUOTIETY", "机械复杂系数", false},
    {"ELECTRICQUOTIETY", "电气复杂系数", false},
    {"ELECTROMOTORNUMBER", "电动机台数", false},
    {"TOTALPOWER", "电动机总功率（KW）", false},
    {"VALUE", "原值（元）", true},
    {"(SELECT Depart FROM department WHERE bmnm = basedata.BMNM) AS depart", "使用部门", false},
    {"SORT", "类别", false},
    {"LABEL", "标识", false},
    {"\"CHARACTER\"", "特征", false},
    {"LIFESPAN", "耐用年限", false},
    {"DEPRECIATEDVALUE", "已折旧额（元）", true},
    {"MAINMOTORNUMBER", "主电动机台数", false},
    {"MAINMOTORPOWER", "主电动机功率（KW）", false},
    {"OUTLINESIZE", "外形尺寸", false},
    {"WEIGHT", "重量（Kg）", false},
    {"REMARK", "备注", false},
    {"SEALEDDATE", "", false},
    {"nextljzj", "", false},
    {"BMNM", "", false},
    {"c0v0", "", false},
};
constexpr int kColumnCount = int(sizeof(kColumns) / sizeof(kColumns[0]));

QString listQuery()
{
    QStringList exprs;
    for (const GridColumn &c : kColumns)
        exprs << QLatin1String(c.expr);
    return QStringLiteral("SELECT %1 FROM basedata ORDER BY EQUIPMENTNO").arg(exprs.join(QStringLiteral(", ")));
}

} // namespace

MachineListModel::MachineListModel(QObject *parent) : QSqlQueryModel(parent) { setObjectName(QStringLiteral("Data1")); }

void MachineListModel::requery(const QSqlDatabase &db)
{
    QSqlQuery q(db);
    q.prepare(listQuery());
    q.exec();
    setQuery(std::move(q));
}

qint64 MachineListModel::idAt(int row) const { return QSqlQueryModel::data(index(row, 0)).toLongLong(); }

int MachineListModel::rowOfId(qint64 id, int hint)
{
    while (hint >= rowCount() && canFetchMore())
        fetchMore();
    if (hint >= 0 && hint < rowCount() && idAt(hint) == id)
        return hint;
    for (int row = 0;; ++row) {
        if (row >= rowCount()) {
            if (!canFetchMore())
                return -1;
            fetchMore();
            continue;
        }
        if (idAt(row) == id)
            return row;
    }
}

bool MachineListModel::isHiddenColumn(int column)
{
    return column < 0 || column >= kColumnCount || kColumns[column].caption[0] == '\0';
}

QVariant MachineListModel::data(const QModelIndex &index, int role) const
{
    const QVariant v = QSqlQueryModel::data(index, role);
    if (role != Qt::DisplayRole || v.isNull() || index.column() >= kColumnCount)
        return v;
    if (kColumns[index.column()].money) {
        QLocale grouped = QLocale::c();
        grouped.setNumberOptions({});
        return grouped.toString(v.toDouble(), 'f', 2);
    }
    if (v.typeId() == QMetaType::Double || v.typeId() == QMetaType::LongLong || v.typeId() == QMetaType::Int)
        return plainNumberText(v);
    return v;
}

QVariant MachineListModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation == Qt::Horizontal && role == Qt::DisplayRole && section < kColumnCount)
        return QString::fromUtf8(kColumns[section].caption);
    return QSqlQueryModel::headerData(section, orientation, role);
}

} // namespace qorva::ledger
