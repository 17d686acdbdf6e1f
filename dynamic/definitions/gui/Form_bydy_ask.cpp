/*
 * Asks for a name and stores the rows of an opener's item grid as a new template. The constructor
 * copies the caller tag once, so the tag has to be set before the dialog is created. For a
 * "form_bydy" opener it also copies that window's is_string. Command1_Click() uses the tag and
 * is_string to choose the template kind and the opener. It then checks the name and saves the rows
 * gathered by openerRows(). Every refusal or error is shown and leaves the dialog open.
 */
#include "definitions/gui/Form_bydy_ask.h"

#include "definitions/core/ItemEditor.h"
#include "definitions/core/Templates.h"
#include "definitions/gui/EditorHost.h"
#include "openers/DefinitionWindow.h"
#include "openers/OpenerLookup.h"
#include "shared/FixedDialog.h"
#include "shell/Submain.h"

#include "gui/MessageBox.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace tarvel {

using namespace qorva;

namespace {

// The opener's grid rows in the template columns of the kind. The walk leaves the opener's
// current row and entry fields as they were.
QList<QVariantList> openerRows(ItemEditor *editor, const DefinitionKind &kind)
{
    // The flag is set back to true afterwards, whatever its value was before.
    editor->setMoveComplete(false);
    QList<int> at;
    for (const QString &column : kind.templateColumns())
        at << editor->kind().indexOf(column);
    QList<QVariantList> rows;
    const ItemRowsModel *model = editor->model();
    for (int r = 0; r < model->rowCount(); ++r) {
        QVariantList row;
        for (int i : at)
            row << (i >= 0 ? model->value(r, i) : QVariant());
        rows << row;
    }
    editor->setMoveComplete(true);
    return rows;
}

} // namespace

Form_bydy_ask::Form_bydy_ask(const QSqlDatabase &db, QWidget *owner) : QDialog(owner), m_db(db)
{
    m_tag = caller_tag();
    // is_string is copied only when an opener tagged "form_bydy" is found from the owner.
    if (auto *bydy = findOpenerAs<DefinitionWindow>(owner, QStringLiteral("form_bydy")))
        is_string = bydy->is_string;
    setObjectName(QStringLiteral("Form_bydy_ask"));
    setWindowTitle(QStringLiteral("模板名称"));
    auto *v = new QVBoxLayout(this);
    auto *label = new QLabel(QStringLiteral("请输入所定义模板名称"), this);
    label->setObjectName(QStringLiteral("Label1"));
    label->setAlignment(Qt::AlignCenter);
    label->setStyleSheet(QStringLiteral("color: red;"));
    v->addWidget(label);
    m_name = new QLineEdit(this);
    m_name->setObjectName(QStringLiteral("Text1"));
    m_name->setMinimumWidth(280);
    v->addWidget(m_name);
    auto *h = new QHBoxLayout;
    auto *ok = new QPushButton(QStringLiteral("确  定"), this);
    ok->setObjectName(QStringLiteral("Command1"));
    ok->setDefault(true);
    h->addStretch();
    h->addWidget(ok);
    h->addStretch();
    v->addLayout(h);
    connect(ok, &QPushButton::clicked, this, &Form_bydy_ask::Command1_Click);
    makeFixedDialog(this);
}

void Form_bydy_ask::Command1_Click()
{
    const std::optional<KindId> id = templateKindForTag(m_tag, is_string);
    auto *host = dynamic_cast<ItemEditorHost *>(findOpener(parentWidget(), m_tag));
    // An unknown tag or an opener without ItemEditorHost returns silently, and the dialog stays
    // open.
    if (!id || !host)
        return;
    const DefinitionKind &kind = templateKind(*id);
    const QString name = m_name->text();
    DbError err;
    if (const QString refusal = checkNewTemplateName(m_db, kind, name, &err); !refusal.isEmpty() || err) {
        // A database error is shown under the operation title and a refusal under the info title.
        // Either way the focus goes back to the name so it can be retried.
        if (err)
            msg::warning(this, err.text, msg::kTitleOperation);
        else
            msg::warning(this, refusal, msg::kTitleInfo);
        m_name->setFocus();
        return;
    }
    QString refusal;
    err = saveNewTemplate(m_db, kind, name, openerRows(host->itemEditor(), kind), nullptr, &refusal);
    // The save can still refuse the name. The refusal is checked before the error, and the dialog
    // is accepted only when there is neither.
    if (!refusal.isEmpty()) {
        msg::warning(this, refusal, msg::kTitleInfo);
        m_name->setFocus();
        return;
    }
    if (err) {
        msg::warning(this, err.text, msg::kTitleOperation);
        return;
    }
    accept();
}

} // namespace tarvel
