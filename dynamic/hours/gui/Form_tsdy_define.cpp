/*
 * Writes one running-hours figure, planned or system, to every machine ticked in the owner's list.
 * prepare reads the caller tag to choose the figure and enables only that figure's box. save
 * checks and parses the typed text, writes it to the ticked machines under a busy cursor, and
 * hands the machines reported back to showSaved. Both boxes start disabled, so until prepare has
 * chosen a figure neither box can be typed into and save returns at once.
 */
#include "hours/gui/Form_tsdy_define.h"

#include "gui/BusyCursor.h"
#include "gui/MessageBox.h"
#include "shell/Submain.h"

#include <QAction>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>

using namespace qorva;

namespace tarvel {

Form_tsdy_define::Form_tsdy_define(const QSqlDatabase &db, QWidget *owner)
    : TickedMachinesDialog(db, owner, QStringLiteral("form_tsdy"), QStringLiteral("Form_tsdy_define"),
                           QStringLiteral("多个设备台时定义"))
{
    QGridLayout *g = grid();
    auto entry = [&](int row, const char *caption, const char *name) {
        g->addWidget(new QLabel(QString::fromUtf8(caption), this), row, 0, Qt::AlignRight);
        auto *e = new QLineEdit(this);
        e->setObjectName(QString::fromLatin1(name));
        e->setEnabled(false); // the button face until the figure is chosen
        digitsOnly(e, false);
        // Any text change enables saving, but only once prepare has set a figure; an empty box
        // still enables it and is refused in save.
        connect(e, &QLineEdit::textChanged, this, [this] { m_save->setEnabled(m_figure.has_value()); });
        g->addWidget(e, row, 1);
        return e;
    };
    Text_jhts = entry(0, "计划工作台时", "Text_jhts");
    Text_zdts = entry(1, "制度工作台时", "Text_zdts");
    finishLayout();
}

// With no figure chosen this yields the planned box; prepare and save call it only after checking
// m_figure.
QLineEdit *Form_tsdy_define::box() const { return m_figure == HoursFigure::System ? Text_zdts : Text_jhts; }

void Form_tsdy_define::prepare()
{
    const QString tag = caller_tag();
    // Any tag other than jh or zd sets no figure, so both boxes stay disabled and wrongChoice is
    // called instead.
    if (tag == QLatin1String("jh"))
        m_figure = HoursFigure::Planned;
    else if (tag == QLatin1String("zd"))
        m_figure = HoursFigure::System;
    if (!m_figure) {
        wrongChoice();
        return;
    }
    box()->setEnabled(true);
    box()->setFocus();
}

void Form_tsdy_define::save()
{
    if (!m_figure)
        return;
    if (box()->text().isEmpty()) {
        msg::information(this,
                         m_figure == HoursFigure::Planned ? QStringLiteral("请输入计划工作台时！")
                                                          : QStringLiteral("请输入制度工作台时！"),
                         msg::kTitleInfo);
        return;
    }
    // When parsing returns nothing, refusal holds the message that is shown; the caption passed in
    // names the figure being parsed.
    QString refusal;
    const std::optional<qint64> value = parseHoursFigure(
        box()->text(), m_figure == HoursFigure::Planned ? QStringLiteral("计划工作台时") : QStringLiteral("制度工作台时"),
        &refusal);
    if (!value) {
        msg::information(this, refusal, msg::kTitleInfo);
        return;
    }
    QList<qint64> gone;
    DbError err;
    {
        const BusyCursor busy;
        // The whole-number value is written as a double to each ticked machine, and the machines
        // the write reports back are collected in gone for showSaved.
        err = setHoursFigure(m_db, *m_figure, double(*value), tickedMachines(), &gone);
    }
    if (err) {
        msg::warning(this, err.text, msg::kTitleOperation);
        return;
    }
    showSaved(gone);
}

} // namespace tarvel
