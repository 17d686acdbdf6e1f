/*
 * Three QDialog subclasses implement the tarvel opener interfaces and turn each callback into a
 * string appended to a public list, so a test can compare what a shared dialog called and in what
 * order. FakeDefinitionWindow builds children with fixed object names: two machine lists, a tree,
 * a toolbar with a disabled "edit" action, and eleven disabled buttons. A dialog can find these by
 * name and enable them, and isOn reads that state back. The plan-window fakes only record calls,
 * and the point-plan fake also supplies a list and a count label.
 */
#pragma once
// Stand-ins for the definition and plan windows: they take part in the opener interfaces as the
// real windows do, and record what the shared dialogs did to them.
#include "openers/CategoryWindow.h"
#include "openers/DefinitionWindow.h"
#include "openers/MachineList.h"
#include "openers/PlanWindows.h"

#include <QAction>
#include <QDialog>
#include <QLabel>
#include <QPushButton>
#include <QToolBar>
#include <QTreeWidget>

class FakeDefinitionWindow : public QDialog,
                             public tarvel::DefinitionWindow,
                             public tarvel::SaveTarget,
                             public tarvel::CategoryWindow {
public:
    explicit FakeDefinitionWindow(const QString &formName)
    {
        // The form name passed in becomes the object name; the fake keeps no other copy of it.
        setObjectName(formName);
        list1 = new tarvel::MachineList(this);
        list1->setObjectName(QStringLiteral("List1"));
        list2 = new tarvel::MachineList(this);
        list2->setObjectName(QStringLiteral("List2"));
        tree = new QTreeWidget(this);
        tree->setObjectName(QStringLiteral("TreeView1"));
        auto *toolbar = new QToolBar(this);
        toolbar->setObjectName(QStringLiteral("Toolbar1"));
        QAction *edit = toolbar->addAction(QStringLiteral("修改"));
        edit->setObjectName(QStringLiteral("edit"));
        // Every named control starts disabled, so isOn returns true only after the code under test
        // has enabled it.
        edit->setEnabled(false);
        for (const char *name : {"Command_del", "Command_selall", "Command_selnone", "Command_filter", "Command_all",
                                 "Command_del1", "Command_selall1", "Command_selnone1", "Command_filter1", "Command_all1",
                                 "Command_del2"}) {
            auto *b = new QPushButton(this);
            b->setObjectName(QString::fromLatin1(name));
            b->setEnabled(false);
        }
    }

    bool isOn(const QString &name) const
    {
        // Widgets are searched first. "edit" is a QAction, not a QWidget, so it is found only by
        // the second lookup, which expects the name to exist.
        if (auto *w = findChild<QWidget *>(name))
            return w->isEnabled();
        return findChild<QAction *>(name)->isEnabled();
    }

    tarvel::MachineList *machineList(tarvel::MachineListId which) override
    {
        // Any id other than List2 maps to list1.
        return which == tarvel::MachineListId::List2 ? list2 : list1;
    }
    // The entry depends on ib_listselect at the moment of the click, which lets a test see clicks
    // that arrived while selection was switched off.
    void List1_Click() override { clicks << (ib_listselect ? QStringLiteral("List1") : QStringLiteral("List1 ignored")); }
    void List2_Click() override { clicks << (ib_listselect ? QStringLiteral("List2") : QStringLiteral("List2 ignored")); }
    void clear_display(tarvel::MachineListId which) override
    {
        clicks << (which == tarvel::MachineListId::List2 ? QStringLiteral("clear List2") : QStringLiteral("clear List1"));
    }
    void save_add() override { record(QStringLiteral("save_add")); }
    void save_and_add() override { record(QStringLiteral("save_and_add")); }
    QTreeWidget *categoryTree() override { return tree; }
    void load_category(const QString &code, const QString &name) override { loaded << code + QLatin1Char(':') + name; }

    tarvel::MachineList *list1;
    tarvel::MachineList *list2;
    QTreeWidget *tree;
    QStringList clicks;
    QStringList saves;
    QStringList loaded;

private:
    // A save runs when no prompt is showing any more.
    void record(const QString &what)
    {
        bool promptShown = false;
        // findChildren searches recursively. Any visible child dialog named Form_save_cancel
        // counts as a showing prompt.
        for (QWidget *w : findChildren<QDialog *>())
            promptShown = promptShown || (w->objectName() == QStringLiteral("Form_save_cancel") && w->isVisible());
        // For example, "save_add (prompt shown)" means the save ran while the prompt was still
        // visible.
        saves << what + (promptShown ? QStringLiteral(" (prompt shown)") : QString());
    }
};

class FakePointPlanWindow : public QDialog, public tarvel::PointPlanWindow {
public:
    explicit FakePointPlanWindow(const QString &formName)
    {
        setObjectName(formName);
        list = new tarvel::MachineList(this);
        label = new QLabel(this);
    }
    tarvel::MachineList *machineList() override { return list; }
    QLabel *countLabel() override { return label; }
    // List clicks and enable calls share one list, so their relative order can be checked.
    void List1_Click() override { calls << (ib_listselect ? QStringLiteral("List1_Click") : QStringLiteral("ignored")); }
    void cmd_enabled(bool on) override { calls << QStringLiteral("cmd_enabled %1").arg(on); }
    void print_enabled(bool on) override { calls << QStringLiteral("print_enabled %1").arg(on); }

    tarvel::MachineList *list;
    QLabel *label;
    QStringList calls;
};

class FakeMaintenancePlanWindow : public QDialog, public tarvel::MaintenancePlanWindow {
public:
    explicit FakeMaintenancePlanWindow(const QString &formName) { setObjectName(formName); }
    // Both calls record only their argument, for example "find 2" for machine key 2.
    void retrieve_jhmx(qint32 n) override { calls << QStringLiteral("retrieve_jhmx %1").arg(n); }
    void Adodc_jh_find(qint32 sbnm) override { calls << QStringLiteral("find %1").arg(sbnm); }
    QStringList calls;
};
