#pragma once
#include "freereport/FreeReport.h"
#include "shared/LedgerDialog.h"

#include <QSet>
#include <QVariant>

#include <functional>

class QCheckBox;
class QComboBox;
class QLineEdit;
class QListWidget;
class QListWidgetItem;
class QPushButton;
class QTabWidget;
class QTableView;
class QToolBar;

namespace qorva::picker {
class ConditionPanel;
}

namespace qorva::ledger {

class frmReport;
class MarginPicture;
class PreviewModel;
class RangeBox;

// "报表设计（name）": edits one free report on eight pages (sstab1): the two titles, the footers,
// page numbers and footnote with the row fine-tuning, the table's format, the margins with the
// page picture, the printed fields with their order, captions and sort field, and the condition
// with a preview of the fields and rows the report prints. "保存" stores the report; "退出" asks
// about changes not saved yet. Opened modally by the free report window only, on the report
// selected there.
class frmRptDesign : public LedgerDialog {
    Q_OBJECT
public:
    // `rowid`: the report's rowid as the opener's list read it (0: the report of the name).
    frmRptDesign(frmReport &owner, const QString &name, qint64 rowid = 0);
    ~frmRptDesign() override;

    // Prepares the window for the report: its values in the boxes, the candidate and printed
    // field lists, the condition list and the preview. False when the report cannot be read.
    bool FormLoad();

    void build_select_clause();
    bool check_range(QLineEdit *box, int max, int min);
    // The font dialog for one text element: its read-only font, style and size boxes.
    void choose_font(QLineEdit *font, QLineEdit *style, QLineEdit *size);
    // "保存": true when stored. The number boxes are range-checked first; a refusal stops it.
    bool save();
    // "退出": leaves the window, asking first about changes not saved.
    void leave();
    // Changes made since the window was prepared or last saved.
    bool isModified() const;
    // The report is no longer the one read (another program renamed or deleted it): said, and
    // the window closed with nothing to save.
    bool reportGone() const { return m_gone; }

    // The statement text of the preview (txtSQL) and the grid's model.
    PreviewModel *preview() const { return m_preview; }

    // The field lists' buttons.
    void cmdAdd_Click();
    void cmdRemove_Click();
    void cmdAddAll_Click();
    void cmdRemoveAll_Click();
    void Command1_Click(); // up
    void Command2_Click(); // down
    void Command3_Click(); // rename
    void cmdorder_Click();

protected:
    bool event(QEvent *e) override;
    void closeEvent(QCloseEvent *e) override;
    void reject() override;

private:
    struct Bound {
        QString column;
        std::function<QVariant()> get;
        std::function<void(const QVariant &)> set;
    };
    QWidget *titlePage(int which);
    QWidget *footerPage();
    QWidget *layoutPage();
    QWidget *tablePage();
    QWidget *marginPage();
    QWidget *fieldPage();
    QWidget *contentPage();
    QLineEdit *textBox(QWidget *parent, const char *name, const char *column, bool readOnly = false);
    QComboBox *listBox(QWidget *parent, const char *name, const char *column, const QStringList &entries);
    QCheckBox *checkBox(QWidget *parent, const char *name, const QString &caption, const char *column);
    RangeBox *rangeBox(QWidget *parent, const char *name, const char *upDown, const char *column, int min, int max);
    QWidget *fontRow(QWidget *parent, const char *font, const char *style, const char *size, const char *button,
                     const char *fontColumn, const char *styleColumn, const char *sizeColumn);
    QList<QVariant> snapshot() const;
    // Reads the report and shows it in the boxes, lists and preview; false (the message shown)
    // when it cannot be read.
    bool showReport();

    void fieldsChanged();
    void moveItem(QListWidget *from, QListWidget *to, int row);
    void updateOrderTip();
    void showPreview();
    FreeReport current() const;

    // Says that the report is gone and closes the window.
    void closeGone(const DbError &e);

    frmReport &m_owner;
    QString m_name;
    qint64 m_rowid = 0; // the report's rowid: the report is the one read only while it keeps it
    bool m_gone = false;
    FreeReport m_report;
    // The report as the window read it, settled by the user's answers about others' changes,
    // and as the window showed it (or last saved it).
    ReportRead m_read;
    FreeReport m_shown;
    QStringList m_captions;
    QList<ReportTerm> m_terms;
    bool m_termsBuilt = false;
    QList<ReportOrder> m_order;
    bool m_join = true;
    QList<Bound> m_bound;
    QSet<QString> m_edited; // the layout columns whose boxes the user edited since the last read or save
    QList<QVariant> m_saved;
    QString m_previousStatus;
    bool m_emptying = false;

    QToolBar *m_toolbar = nullptr;
    QTabWidget *sstab1 = nullptr;
    QListWidget *lstTotalFields = nullptr;
    QListWidget *lstPrintFields = nullptr;
    QPushButton *cmdorder = nullptr;
    QLineEdit *txtSelect = nullptr;
    QLineEdit *txtWhere = nullptr;
    QLineEdit *txtorder = nullptr;
    QLineEdit *txtSQL = nullptr;
    picker::ConditionPanel *m_condition = nullptr;
    QTableView *datgrdPrintContent = nullptr;
    PreviewModel *m_preview = nullptr;
    MarginPicture *picPage = nullptr;
    RangeBox *m_margins[4] = {};
    QList<RangeBox *> m_rangeBoxes;
};

inline const QString kMaxFieldsMessage = QStringLiteral("最多只能打印39个字段！");
inline const QString kNoFieldsLeft = QStringLiteral("报表中已经没有可供打印的字段！");
inline const QString kAskSave = QStringLiteral("是否保存当前修改？");

} // namespace qorva::ledger
