/*
 * Search dialog that takes the start of an equipment number, turns it into a GLOB pattern and
 * moves the calling card's tablerecord to the first match that list holds. Only the position is
 * changed; showing the record is left to the card after the dialog closes.
 */
#include "card/FrmEqufind.h"

#include "core/Database.h"
#include "core/JetPattern.h"
#include "gui/ByteLimitGuard.h"
#include "gui/MessageBox.h"
#include "card/EquipmentCard.h"
#include "shared/Session.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace qorva::ledger {

FrmEqufind::FrmEqufind(Session &session, EquipmentCard &card)
    : LedgerDialog(&card, Status::OwnerAndOwn), m_session(session), m_card(card)
{
    setObjectName(QStringLiteral("FrmEqufind"));
    setWindowTitle(QStringLiteral("查找"));
    setPlacement(Place::CentreOnOwner);

    auto *label = new QLabel(QStringLiteral("请输入所需查找的设备编号："), this);
    label->setObjectName(QStringLiteral("Label1"));
    m_number = new QLineEdit(this);
    m_number->setObjectName(QStringLiteral("txtNumber"));
    // The number field takes at most 10 bytes.
    ByteLimitGuard::attach(m_number, 10);
    auto *find = new QPushButton(QStringLiteral("查 找"), this);
    find->setObjectName(QStringLiteral("cmdfind"));
    find->setToolTip(QStringLiteral("确定"));
    find->setDefault(true);
    auto *cancel = new QPushButton(QStringLiteral("取 消"), this);
    cancel->setObjectName(QStringLiteral("cmdcancel"));
    cancel->setToolTip(QStringLiteral("取消"));
    connect(find, &QPushButton::clicked, this, &FrmEqufind::cmdfind_Click);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);

    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(find);
    buttons->addWidget(cancel);
    auto *lay = new QGridLayout(this);
    lay->addWidget(label, 0, 0);
    lay->addWidget(m_number, 1, 0);
    lay->addLayout(buttons, 2, 0);
    m_number->setMinimumWidth(260);
}

void FrmEqufind::cmdfind_Click()
{
    const QString text = m_number->text();
    if (text.isEmpty()) {
        msg::warning(this, QStringLiteral("提示：“设备编号”不能为空！"));
        m_number->setFocus();
        return;
    }
    // A '*' is appended so the text matches as a prefix: typing AB01 searches for AB01*. A pattern
    // that cannot be converted is reported as an unmatched '['.
    const std::optional<QString> pattern = jetPatternToGlob(text + QLatin1Char('*'));
    if (!pattern) {
        msg::warning(this, QStringLiteral("模式字符串无效：“[”没有对应的“]”。"));
        m_number->setFocus();
        return;
    }
    DbError e;
    // Matches come in number order, and a query error ends the search with a warning.
    QSqlQuery q = sql::run(m_session.equipment(),
                           QStringLiteral("SELECT EQUIPMENTID FROM basedata WHERE EQUIPMENTNO GLOB ? ORDER BY EQUIPMENTNO"),
                           {*pattern}, &e);
    if (e) {
        msg::warning(this, e.text);
        return;
    }
    // The first match that the card's own list holds.
    while (q.next()) {
        // A machine the file holds but the card's list lacks is passed over for the next match.
        const int row = m_card.tablerecord.indexOfId(q.value(0).toLongLong());
        if (row >= 0) {
            m_card.tablerecord.setCurrent(row);
            accept();
            return;
        }
    }
    // No match in the card's list: the dialog stays open with the text selected for retyping.
    msg::warning(this, QStringLiteral("提示：没有找到该“设备编号”的记录！"));
    m_number->setFocus();
    m_number->selectAll();
}

} // namespace qorva::ledger
