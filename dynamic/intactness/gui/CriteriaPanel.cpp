/*
 * A panel that shows one owner's Criteria as two ticked lines, each with two digit-only boxes. It
 * records what was shown, which boxes the user typed in and which switches were clicked, so
 * criteria() and touched() give writeOwnerCriteria both the values and the user's changes.
 * m_showing silences tracking while values are being put in, and m_open lets edits count only
 * while the panel is open.
 */
#include "intactness/gui/CriteriaPanel.h"

#include "definitions/core/ItemEditor.h" // numberFits
#include "gui/KeyFilter.h"
#include "intactness/core/OwnerCriteria.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QSignalBlocker>

#include <algorithm>
#include <iterator>

namespace tarvel {

CriteriaPanel::CriteriaPanel(QWidget *parent) : QGroupBox(QStringLiteral("标准"), parent)
{
    setObjectName(QStringLiteral("Frame_bz"));
    auto *v = new QVBoxLayout(this);
    auto *heading = new QLabel(QStringLiteral("不完好标准定义"), this);
    heading->setObjectName(QStringLiteral("Label_cap2"));
    QFont bold = heading->font();
    bold.setBold(true);
    heading->setFont(bold);
    v->addWidget(heading);

    // The box order zxs, fxs, zxs1, fs matches Criteria and the m_typed indices, which touched()
    // relies on.
    const char *const fieldNames[] = {"Text_zxs", "Text_fxs", "Text_zxs1", "Text_fs"};
    for (int i = 0; i < 4; ++i) {
        m_fields[i] = new QLineEdit(this);
        m_fields[i]->setObjectName(QString::fromLatin1(fieldNames[i]));
        m_fields[i]->setFixedWidth(48);
        qorva::DigitFilter::attach(m_fields[i]);
        // textEdited fires only on the user's edits, not on setText.
        connect(m_fields[i], &QLineEdit::textEdited, this, [this, i] {
            if (!m_showing && m_open)
                m_typed[i] = true;
            change();
        });
    }
    const char *const texts[] = {"主项", "项不合格，或辅项", "项不合格，设备为不完好",
                                 "主项", "项不合格，或总分小于", "分，设备为不完好"};
    for (int i = 0; i < 6; ++i) {
        m_labels[i] = new QLabel(QString::fromUtf8(texts[i]), this);
        // Labels 0 to 2 belong to the first line (Label_a1 to a3) and labels 3 to 5 to the second
        // (Label_b1 to b3).
        m_labels[i]->setObjectName(QStringLiteral("Label_%1%2").arg(i < 3 ? QLatin1Char('a') : QLatin1Char('b')).arg(i % 3 + 1));
    }
    Check1 = new QCheckBox(this);
    Check1->setObjectName(QStringLiteral("Check1"));
    Check2 = new QCheckBox(this);
    Check2->setObjectName(QStringLiteral("Check2"));
    for (int line = 0; line < 2; ++line) {
        auto *h = new QHBoxLayout;
        h->addWidget(line == 0 ? Check1 : Check2);
        h->addWidget(m_labels[3 * line]);
        h->addWidget(m_fields[2 * line]);
        h->addWidget(m_labels[3 * line + 1]);
        h->addWidget(m_fields[2 * line + 1]);
        h->addWidget(m_labels[3 * line + 2]);
        h->addStretch();
        v->addLayout(h);
    }
    for (int line = 0; line < 2; ++line)
        connect(line == 0 ? Check1 : Check2, &QCheckBox::clicked, this, [this, line] {
            if (!m_showing && m_open)
                m_clicked[line] = true;
            follow();
            change();
        });
    setOpen(false);
    clearCriteria();
}

void CriteriaPanel::follow()
{
    // The labels and boxes of an unticked line are disabled.
    for (int line = 0; line < 2; ++line) {
        const bool on = (line == 0 ? Check1 : Check2)->isChecked();
        for (int i = 0; i < 3; ++i)
            m_labels[3 * line + i]->setEnabled(on);
        m_fields[2 * line]->setEnabled(on);
        m_fields[2 * line + 1]->setEnabled(on);
    }
}

void CriteriaPanel::change()
{
    if (m_showing || !m_open)
        return;
    m_changed = true;
    Q_EMIT edited();
}

void CriteriaPanel::showCriteria(const Criteria &c)
{
    m_showing = true;
    Check1->setChecked(c.ifChoose);
    Check2->setChecked(c.ifChoose1);
    const double values[] = {c.zxs, c.fxs, c.zxs1, c.fs};
    for (int i = 0; i < 4; ++i) {
        m_fields[i]->setText(QString::number(values[i]));
        // The text is kept as the box shows it: a value of 2.0 is kept as "2".
        m_shownText[i] = m_fields[i]->text();
    }
    m_shown = c;
    follow();
    m_changed = false;
    std::fill(std::begin(m_typed), std::end(m_typed), false);
    std::fill(std::begin(m_clicked), std::end(m_clicked), false);
    m_showing = false;
}

void CriteriaPanel::clearCriteria()
{
    showCriteria({});
    // The zeros are shown first to reset all tracking, then the boxes are blanked. An untouched
    // blank box still yields the shown value 0.
    for (int i = 0; i < 4; ++i) {
        m_fields[i]->clear();
        m_shownText[i].clear();
    }
}

Criteria CriteriaPanel::criteria() const
{
    const double shown[] = {m_shown.zxs, m_shown.fxs, m_shown.zxs1, m_shown.fs};
    double values[4];
    for (int i = 0; i < 4; ++i) {
        const QString text = m_fields[i]->text();
        // An untouched box gives back the value shown rather than reparsing its text. A shown fs
        // of 59.5 stays 59.5, while the same text typed becomes a whole number.
        values[i] = text == m_shownText[i] && !m_typed[i] ? shown[i] : criterionFromText(text);
    }
    return Criteria{values[0], values[1], Check1->isChecked(), values[2], values[3], Check2->isChecked()};
}

bool CriteriaPanel::focusUnfitField() const
{
    for (int i = 0; i < 4; ++i) {
        QLineEdit *f = m_fields[i];
        // Only boxes that were typed in or that differ from what was shown are checked; the first
        // unfit box gets the focus.
        if ((m_typed[i] || f->text() != m_shownText[i]) && !numberFits(f->text(), false)) {
            f->setFocus();
            return true;
        }
    }
    return false;
}

CriteriaTouched CriteriaPanel::touched() const
{
    return {m_typed[0], m_typed[1], m_clicked[0], m_typed[2], m_typed[3], m_clicked[1]};
}

void CriteriaPanel::setOpen(bool open)
{
    m_open = open;
    Check1->setEnabled(open);
    Check2->setEnabled(open);
    for (QLineEdit *f : m_fields) {
        f->setReadOnly(!open);
        QPalette p = f->palette();
        // Read-only boxes take the button colour so they look closed; closing the panel also drops
        // the changed flag.
        p.setColor(QPalette::Base, open ? palette().color(QPalette::Base) : palette().color(QPalette::Button));
        f->setPalette(p);
    }
    if (!open)
        m_changed = false;
}

} // namespace tarvel
