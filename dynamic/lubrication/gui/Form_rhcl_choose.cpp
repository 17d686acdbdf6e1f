/*
 * Lets the user pick a lubricant from a list and hands it to the window that asked for it.
 * chooseMaterial() stores the caller tag, and the constructor copies it, so the tag must be set
 * before construction. Each list item carries its material key in Qt::UserRole. Command1_Click
 * rereads that key and passes the material to the MaterialTarget found for the tag.
 */
#include "lubrication/gui/Form_rhcl_choose.h"

#include "gui/Modal.h"
#include "lubrication/core/Materials.h"
#include "lubrication/gui/MaterialTarget.h"
#include "openers/OpenerLookup.h"
#include "plans/gui/DialogParts.h"
#include "shell/Submain.h"

#include "core/Gbk.h"
#include "gui/MessageBox.h"

#include <QFont>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

using namespace qorva;

namespace tarvel {

namespace {

// gbkPadRight pads each code to 10 so names line up in the monospace font set on the list.
constexpr int kCodeWidth = 10;

bool isKnownTag(const QString &tag)
{
    return tag == QLatin1String("form_rhdy") || tag == QLatin1String("form_rhdy_define") || tag == QLatin1String("form_rhss_qk");
}

// The window of `tag` that takes the choice: the opener itself, or a part of it.
MaterialTarget *targetOf(QWidget *from, const QString &tag)
{
    QWidget *opener = findOpener(from, tag);
    if (!opener)
        return nullptr;
    // The opener itself wins; otherwise the first child implementing MaterialTarget is used, in
    // findChildren order.
    if (auto *t = dynamic_cast<MaterialTarget *>(opener))
        return t;
    for (QWidget *w : opener->findChildren<QWidget *>()) {
        if (auto *t = dynamic_cast<MaterialTarget *>(w))
            return t;
    }
    return nullptr;
}

} // namespace

Form_rhcl_choose::Form_rhcl_choose(QWidget *owner) : QDialog(owner, kFixedDialog), m_tag(caller_tag())
{
    setObjectName(QStringLiteral("Form_rhcl_choose"));
    setWindowTitle(QStringLiteral("润滑材料选择"));
    List1 = new QListWidget(this);
    List1->setObjectName(QStringLiteral("List1"));
    List1->setFont(QFont(QStringLiteral("WenQuanYi Zen Hei Mono")));
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(List1);
    QPushButton *ok = addOkCancel(this, layout);
    connect(ok, &QPushButton::clicked, this, &Form_rhcl_choose::Command1_Click);
    connect(List1, &QListWidget::itemDoubleClicked, this, &Form_rhcl_choose::Command1_Click);
    setFixedSize(400, 420);

    DbError err;
    for (const Material &m : readMaterials(shared_connection(), &err)) {
        auto *item = new QListWidgetItem(gbkPadRight(m.clbh, kCodeWidth) + m.clmc + QStringLiteral("  ") + m.clph, List1);
        item->setData(Qt::UserRole, m.clnm);
    }
    if (err)
        msg::warning(this, err.text, msg::kTitleOperation);
}

void Form_rhcl_choose::Command1_Click()
{
    const QList<QListWidgetItem *> chosen = List1->selectedItems();
    if (chosen.isEmpty()) {
        msg::information(this, QStringLiteral("请选择材料！"), msg::kTitleInfo);
        return;
    }
    // An unknown tag, or no target found, leaves the dialog open with nothing written.
    if (!isKnownTag(m_tag))
        return;
    MaterialTarget *target = targetOf(parentWidget(), m_tag);
    if (!target)
        return;
    DbError err;
    const Material m = readMaterial(shared_connection(), chosen.first()->data(Qt::UserRole).toLongLong(), &err);
    if (err) {
        msg::warning(this, err.text, msg::kTitleOperation);
        return;
    }
    // A key of 0 back from readMaterial means no such material, so nothing is written and the
    // dialog stays open.
    if (m.clnm == 0)
        return; // deleted meanwhile
    target->materialChosen(m.clnm, m.clmc, m.clph, m.dw);
    accept();
}

void chooseMaterial(QWidget *owner, const QString &tag)
{
    caller_tag() = tag;
    qorva::gui::Modal chooser(new Form_rhcl_choose(owner));
    chooser->exec();
}

} // namespace tarvel
