/*
 * Supplies the result dialog's extra entries for one lubrication row: the remark, who did it, the
 * actual quantity and the actual lubricant. widget() builds an ActualMaterialBox and watches its
 * quantity text. load() reads the row's stored values, records them in the snapshot and fills the
 * box. values() and refusal() then report what was left or typed. The chosen lubricant key lives
 * in the box's il_cl, which the chooser sets through materialChosen(). widget() must run before
 * load(), values(), refusal() or setReadOnly(), because each of them dereferences m_box.
 */
#include "lubrication/gui/ActualMaterialFields.h"

#include "definitions/core/ItemEditor.h" // numberFromText
#include "lubrication/core/Materials.h"
#include "lubrication/gui/Form_rhcl_choose.h"
#include "lubrication/gui/MaterialTarget.h"

#include "core/Database.h"
#include "core/Numbers.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QSqlQuery>
#include <QStyle>
#include <QToolButton>

using namespace qorva;

namespace tarvel {

namespace {

// Null becomes an empty string. This covers text columns and the joined name and unit, which are
// Null when the LEFT JOIN finds no rh_cldy row.
QString textOf(const QVariant &v) { return v.isNull() ? QString() : v.toString(); }

// The entries, in the dialog under the day; the chooser writes the lubricant into them.
class ActualMaterialBox : public QWidget, public MaterialTarget {
public:
    explicit ActualMaterialBox(QWidget *parent) : QWidget(parent)
    {
        auto *grid = new QGridLayout(this);
        grid->setContentsMargins(0, 0, 0, 0);
        Text_cl = new QLineEdit(this);
        Text_cl->setObjectName(QStringLiteral("Text_cl"));
        Text_cl->setReadOnly(true);
        Command_cl = new QToolButton(this);
        Command_cl->setObjectName(QStringLiteral("Command_cl"));
        Command_cl->setIcon(style()->standardIcon(QStyle::SP_FileDialogContentsView));
        Text_yl = new QLineEdit(this);
        Text_yl->setObjectName(QStringLiteral("Text_yl"));
        Label_dw = new QLabel(this);
        Label_dw->setObjectName(QStringLiteral("Label_dw"));
        Label_dw->setMinimumWidth(40);
        Text_ssr = new QLineEdit(this);
        Text_ssr->setObjectName(QStringLiteral("Text_ssr"));
        Text_qk = new QPlainTextEdit(this);
        Text_qk->setObjectName(QStringLiteral("Text_qk"));
        Text_qk->setFixedHeight(64);

        auto *material = new QHBoxLayout;
        material->setSpacing(2);
        material->addWidget(Text_cl, 1);
        material->addWidget(Command_cl);
        auto *quantity = new QHBoxLayout;
        quantity->addWidget(Text_yl, 1);
        quantity->addWidget(Label_dw);
        grid->addWidget(new QLabel(QStringLiteral("润滑材料："), this), 0, 0);
        grid->addLayout(material, 0, 1);
        grid->addWidget(new QLabel(QStringLiteral("实际材料用量："), this), 1, 0);
        grid->addLayout(quantity, 1, 1);
        grid->addWidget(new QLabel(QStringLiteral("实施人："), this), 2, 0);
        grid->addWidget(Text_ssr, 2, 1);
        auto *remark = new QLabel(QStringLiteral("备注："), this);
        remark->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        grid->addWidget(remark, 3, 0);
        grid->addWidget(Text_qk, 3, 1);
        // The tag form_rhss_qk lets the chooser find this box as a MaterialTarget among the
        // children of the window opened with that tag. window() makes the whole dialog the
        // chooser's owner.
        connect(Command_cl, &QToolButton::clicked, this, [this] { chooseMaterial(window(), QStringLiteral("form_rhss_qk")); });
    }

    // The chooser calls this with the material read afresh. Only the key, name and unit are kept,
    // because the grade has no entry here. il_cl is what values() later saves as sjrhcl.
    void materialChosen(qint64 clnm, const QString &name, const QString &grade, const QString &unit) override
    {
        Q_UNUSED(grade);
        il_cl = clnm;
        Text_cl->setText(name);
        Label_dw->setText(unit);
    }

    // Stays kNoMaterial until a stored or chosen lubricant replaces it; values() passes it on
    // unchanged.
    qint64 il_cl = kNoMaterial;
    QLineEdit *Text_cl = nullptr;
    QToolButton *Command_cl = nullptr;
    QLineEdit *Text_yl = nullptr;
    QLabel *Label_dw = nullptr;
    QLineEdit *Text_ssr = nullptr;
    QPlainTextEdit *Text_qk = nullptr;
};

class ActualMaterialFields : public ResultFields {
public:
    QWidget *widget(QWidget *parent) override
    {
        m_box = new ActualMaterialBox(parent);
        // Any change of the text marks the quantity typed, including load()'s own setText. That is
        // why load() clears the flag again right after filling the box.
        QObject::connect(m_box->Text_yl, &QLineEdit::textChanged, m_box, [this] { m_quantityTyped = true; });
        return m_box;
    }

    DbError load(const QSqlDatabase &db, const CareKind &kind, qint32 mainId, RowSnapshot *read) override
    {
        DbError err;
        // The LEFT JOIN lets a row whose actual lubricant is missing from rh_cldy still load, with
        // a Null name and unit.
        QSqlQuery q = sql::run(db,
                               QStringLiteral("SELECT r.qk,r.ssr,r.sjrhyl,r.sjrhcl,rh_cldy.clmc,rh_cldy.dw FROM %1 r "
                                              "LEFT JOIN rh_cldy ON rh_cldy.clnm=r.sjrhcl WHERE r.main_id=?")
                                   .arg(kind.rows),
                               {mainId}, &err);
        // These are reset before the result is looked at, so a row that is not found leaves no
        // lubricant from an earlier load.
        m_box->il_cl = kNoMaterial;
        m_quantityTyped = false;
        if (!q.next())
            return err;
        // The snapshot receives the four stored values in query order, as read before any editing.
        const char *const columns[] = {"qk", "ssr", "sjrhyl", "sjrhcl"};
        for (int i = 0; i < 4; ++i)
            read->set(QLatin1String(columns[i]), q.value(i));
        m_box->Text_qk->setPlainText(textOf(q.value(0)));
        m_box->Text_ssr->setText(textOf(q.value(1)));
        // 'g' with 15 significant digits shows 2.5 as "2.5" and 3.0 as "3", never a fixed number
        // of decimals.
        m_box->Text_yl->setText(q.value(2).isNull() ? QString() : QString::number(q.value(2).toDouble(), 'g', 15));
        // This is kept so refusal() can tell when the text is still exactly what was shown.
        m_shownQuantity = m_box->Text_yl->text();
        m_readQuantity = q.value(2);
        m_quantityTyped = false; // shown, not typed
        // Only a stored lubricant key replaces kNoMaterial; its name and unit come from the join.
        if (!q.value(3).isNull()) {
            m_box->il_cl = q.value(3).toLongLong();
            m_box->Text_cl->setText(textOf(q.value(4)));
            m_box->Label_dw->setText(textOf(q.value(5)));
        }
        return err;
    }

    QList<FieldValue> values() const override
    {
        return {{QStringLiteral("qk"), asText(m_box->Text_qk->toPlainText()), QStringLiteral("备注")},
                {QStringLiteral("ssr"), asText(m_box->Text_ssr->text()), QStringLiteral("实施人")},
                {QStringLiteral("sjrhyl"), quantity(), QStringLiteral("实际材料用量")},
                {QStringLiteral("sjrhcl"), m_box->il_cl, QStringLiteral("润滑材料")}};
    }

    // An empty result means accepted. Other text must pass numberFits, else the out-of-range
    // message for 实际材料用量 is returned.
    QString refusal() const override
    {
        // a quantity left as shown is not checked again: it stays as stored
        const QString typed = m_box->Text_yl->text();
        return typed == m_shownQuantity || numberFits(typed, true) ? QString() : num::outOfRange(QStringLiteral("实际材料用量"));
    }

    // The lubricant text is always read-only, so only its chooser button is switched here.
    void setReadOnly(bool readOnly) override
    {
        m_box->Text_qk->setReadOnly(readOnly);
        m_box->Text_ssr->setReadOnly(readOnly);
        m_box->Text_yl->setReadOnly(readOnly);
        m_box->Command_cl->setEnabled(!readOnly);
    }

private:
    // The quantity typed: the number its text begins with. A row without a quantity shows an empty
    // box: left so, it stays without one; "0" typed there is the user's 0.
    QVariant quantity() const
    {
        // Example: a row read with a Null quantity and left untouched stays Null. Once anything is
        // typed, even if it is cleared back to empty, the text is parsed.
        if (!m_quantityTyped && m_readQuantity.isNull())
            return m_readQuantity;
        return numberFromText(m_box->Text_yl->text(), true);
    }

    ActualMaterialBox *m_box = nullptr;
    QString m_shownQuantity;
    QVariant m_readQuantity;
    bool m_quantityTyped = false;
};

} // namespace

// Each call gives a fresh instance without a box, so the dialog must call widget() first.
std::unique_ptr<ResultFields> actualMaterialFields() { return std::make_unique<ActualMaterialFields>(); }

} // namespace tarvel
