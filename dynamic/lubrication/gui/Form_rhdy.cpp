/*
 * Builds the lubrication-point definition window on the shared definition engine with the Rh
 * template kind. It lays out the entry block first, then widens the point-name and material-name
 * columns of the engine's grid, connects the entry buttons and opens the window last. A click on
 * an entry button opens the material chooser under the tag "form_rhdy", and the chooser's answer
 * comes back through materialChosen. The several-machine command opens Form_rhdy_define modally,
 * with this window as its owner.
 */
#include "lubrication/gui/Form_rhdy.h"

#include "definitions/gui/ItemFields.h"
#include "gui/Modal.h"
#include "lubrication/gui/Form_rhcl_choose.h"
#include "lubrication/gui/Form_rhdy_define.h"

#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QTableView>

namespace tarvel {

Form_rhdy::Form_rhdy(const QSqlDatabase &db, QWidget *owner) : DefinitionWindowBase(db, templateKind(KindId::Rh), owner)
{
    arrangeSimple(pointFields());
    resize(1080, 640);
    QTableView *grid = fields()->grid();
    grid->setColumnWidth(kind().indexOf(QStringLiteral("rhdmc")), 140);
    grid->setColumnWidth(kind().indexOf(QStringLiteral("rhclmc")), 130);
    // The handler does not look at which button was pressed, so any entry button opens the
    // material chooser; the grade's button is the only one that pointFields places.
    connect(fields(), &ItemFields::buttonClicked, this, &Form_rhdy::Command_cl_Click);
    openSimple();
}

// The entries in three rows: number, name, cycle with its unit; material name, grade with the
// chooser, quota; type, last date, responsible.
QWidget *Form_rhdy::pointFields()
{
    auto *block = new QFrame(this);
    block->setFrameShape(QFrame::StyledPanel);
    auto *grid = new QGridLayout(block);
    const auto at = [this](const char *column) { return kind().indexOf(QString::fromLatin1(column)); };
    // Each logical cell takes two grid columns: the label right-aligned at col*2 and the entry at
    // col*2+1. Given a `beside` widget, the entry stretches and the extra widget sits to its
    // right. For example, place(1, 1, grade, button) puts the label in grid column 2 and the grade
    // entry with its chooser button in column 3.
    const auto place = [&](int row, int col, int field, QWidget *beside) {
        grid->addWidget(fields()->label(field), row, col * 2, Qt::AlignRight);
        if (!beside) {
            grid->addWidget(fields()->entry(field), row, col * 2 + 1);
            return;
        }
        auto *pair = new QHBoxLayout;
        pair->setSpacing(2);
        pair->addWidget(fields()->entry(field), 1);
        pair->addWidget(beside);
        grid->addLayout(pair, row, col * 2 + 1);
    };
    place(0, 0, at("rhdbh"), nullptr);
    place(0, 1, at("rhdmc"), nullptr);
    // The unit entry dw shares the cycle's cell instead of having its own, which is why its label
    // is hidden further down.
    place(0, 2, at("rhzq"), fields()->entry(at("dw")));
    place(1, 0, at("rhclmc"), nullptr);
    place(1, 1, at("rhclph"), fields()->button(at("rhclph")));
    place(1, 2, at("rhclde"), nullptr);
    place(2, 0, at("rhlx"), nullptr);
    place(2, 1, at("rq"), nullptr);
    place(2, 2, at("zrz"), nullptr);
    fields()->label(at("dw"))->hide();
    return block;
}

void Form_rhdy::Command_cl_Click() { chooseMaterial(this, QStringLiteral("form_rhdy")); }

// Only the key, name and grade reach the point's entries; the chooser's unit is dropped.
void Form_rhdy::materialChosen(qint64 clnm, const QString &name, const QString &grade, const QString &unit)
{
    Q_UNUSED(unit);
    writePointMaterial(fields(), clnm, name, grade);
}

void Form_rhdy::openSeveral()
{
    // The several-machine window gets this window as its owner, since it works on the machines
    // ticked here.
    qorva::gui::Modal several(new Form_rhdy_define(database(), this));
    several->exec();
}

} // namespace tarvel
