/*
 * Builds the frame of the several-machine choice dialog. The constructor puts the red heading into
 * a vertical body, and the subclass adds its choices. finishLayout then appends the buttons and
 * fixes the size, so it must run after the choices.
 */
#include "definitions/gui/DefineChooseDialog.h"

#include "shared/FixedDialog.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace tarvel {

DefineChooseDialog::DefineChooseDialog(const QSqlDatabase &db, QWidget *owner, const QString &name,
                                       const QString &title)
    : QDialog(owner), m_db(db)
{
    setObjectName(name);
    setWindowTitle(title);
    m_body = new QVBoxLayout(this);
    auto *label = new QLabel(QStringLiteral("请选择多台设备定义内容："), this);
    label->setObjectName(QStringLiteral("Label1"));
    label->setStyleSheet(QStringLiteral("color: red;"));
    m_body->addWidget(label);
}

void DefineChooseDialog::finishLayout()
{
    auto *h = new QHBoxLayout;
    auto *ok = new QPushButton(QStringLiteral("确  定"), this);
    ok->setObjectName(QStringLiteral("Command1"));
    auto *cancel = new QPushButton(QStringLiteral("取  消"), this);
    cancel->setObjectName(QStringLiteral("Command2"));
    for (QPushButton *b : {ok, cancel}) {
        b->setAutoDefault(true);
        h->addWidget(b);
    }
    // The stretch at the front pushes both buttons to the right.
    h->insertStretch(0);
    m_body->addLayout(h);
    // "确  定" runs the subclass's Command1_Click; cancel only rejects.
    connect(ok, &QPushButton::clicked, this, [this] { Command1_Click(); });
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    makeFixedDialog(this);
}

} // namespace tarvel
