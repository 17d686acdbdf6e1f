/*
 * A design window for one free report. The constructor builds eight tab pages, and each page
 * builder appends a getter and setter pair (a Bound) to m_bound for the layout column its box
 * edits. FormLoad calls showReport, which reads the report by name, fills every bound box and
 * records three baselines: m_saved for isModified, m_shown for what the boxes showed, and m_edited
 * for the columns the user has since touched. save writes only the edited columns and loops over
 * conflicts with concurrent changes until none remain. leave asks about unsaved work, restores the
 * main window's status and closes the dialog.
 */
#include "freereport/frmRptDesign.h"

#include "core/Numbers.h"
#include "freereport/FontChoice.h"
#include "freereport/FreeReports.h"
#include "freereport/MarginPicture.h"
#include "freereport/PreviewModel.h"
#include "freereport/RangeBox.h"
#include "freereport/ReportGeometry.h"
#include "freereport/ReportStatement.h"
#include "freereport/frmReport.h"
#include "gui/BusyCursor.h"
#include "gui/EditConflicts.h"
#include "gui/MessageBox.h"
#include "main/FormMain.h"
#include "picker/ConditionPanel.h"
#include "shared/Session.h"

#include <QAction>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QToolBar>
#include <QVBoxLayout>

namespace qorva::ledger {

namespace {

// Entries of every alignment list. A stored alignment is matched to them by exact text through
// findText, so only a stored value equal to one of these strings selects an entry.
const QStringList kAlignments{QStringLiteral("左对齐"), QStringLiteral("居中"), QStringLiteral("右对齐")};

// Null shows as an empty box; otherwise up to 15 significant digits with trailing zeros dropped by
// 'g', e.g. 12.5 gives "12.5" and 100.0 gives "100".
QString numberText(const QVariant &v)
{
    return v.isNull() ? QString() : QString::number(v.toDouble(), 'g', 15);
}

// A box's number as stored: Null when blank.
QVariant numberValue(const QString &text)
{
    // Text that parseNumber rejects also becomes Null, the same as a blank box.
    const std::optional<double> v = num::parseNumber(text);
    return v ? QVariant(*v) : QVariant();
}

QLabel *label(const QString &text, QWidget *parent)
{
    return new QLabel(text, parent);
}

} // namespace

// A rowid of 0 means the report is reached by name alone, and showReport then skips its rowid
// check. Each page builder appends to m_bound in tab order, and snapshot() relies on that order
// staying the same between calls.
frmRptDesign::frmRptDesign(frmReport &owner, const QString &name, qint64 rowid)
    : LedgerDialog(&owner, Status::None), m_owner(owner), m_name(name), m_rowid(rowid)
{
    setObjectName(QStringLiteral("frmRptDesign"));
    setPlacement(Place::CentreOnScreen);

    m_toolbar = new QToolBar(this);
    QAction *saveAction = m_toolbar->addAction(QStringLiteral("保存"));
    saveAction->setObjectName(QStringLiteral("save"));
    QAction *exitAction = m_toolbar->addAction(QStringLiteral("退出"));
    exitAction->setObjectName(QStringLiteral("exit"));
    // The lambda drops save()'s result; a failed save has already warned, moved the focus or been
    // cancelled by the user.
    connect(saveAction, &QAction::triggered, this, [this] { save(); });
    // Exit goes through leave, which asks about unsaved changes before closing.
    connect(exitAction, &QAction::triggered, this, &frmRptDesign::leave);

    sstab1 = new QTabWidget(this);
    sstab1->setObjectName(QStringLiteral("sstab1"));
    sstab1->addTab(titlePage(1), QStringLiteral("标题一"));
    sstab1->addTab(titlePage(2), QStringLiteral("标题二"));
    sstab1->addTab(footerPage(), QStringLiteral("页脚"));
    sstab1->addTab(layoutPage(), QStringLiteral("版面设计"));
    sstab1->addTab(tablePage(), QStringLiteral("表格格式"));
    sstab1->addTab(marginPage(), QStringLiteral("页边距"));
    sstab1->addTab(fieldPage(), QStringLiteral("字段打印列表"));
    sstab1->addTab(contentPage(), QStringLiteral("打印内容"));

    auto *layout = new QVBoxLayout(this);
    // As the layout's menu bar, the toolbar sits above the tabs.
    layout->setMenuBar(m_toolbar);
    layout->addWidget(sstab1);
}

frmRptDesign::~frmRptDesign() = default;

// When a column is given, the box is bound to it, and only the user's typing (textEdited, not
// setText) adds the column to m_edited. So a box filled by showReport does not count as edited.
QLineEdit *frmRptDesign::textBox(QWidget *parent, const char *name, const char *column, bool readOnly)
{
    auto *box = new QLineEdit(parent);
    box->setObjectName(QString::fromLatin1(name));
    box->setReadOnly(readOnly);
    // ClickFocus keeps Tab from stopping on read-only boxes.
    if (readOnly)
        box->setFocusPolicy(Qt::ClickFocus);
    if (column) {
        const QString c = QString::fromLatin1(column);
        // Any column ending in "Size", in any case, is numeric: e.g. "Cap1FontSize" is stored
        // through numberValue, so a blank stores Null, while "Cap1Font" is stored as plain text.
        const bool number = c.endsWith(QLatin1String("Size"), Qt::CaseInsensitive);
        m_bound << Bound{c, [box, number] { return number ? numberValue(box->text()) : QVariant(box->text()); },
                         [box, number](const QVariant &v) { box->setText(number ? numberText(v) : v.toString()); }};
        connect(box, &QLineEdit::textEdited, this, [this, c] { m_edited.insert(c); });
    }
    return box;
}

// Binds a combo box to a column by its entry text. The getter falls back to the stored value when
// no entry is selected, so an unknown stored value is written back unchanged.
QComboBox *frmRptDesign::listBox(QWidget *parent, const char *name, const char *column, const QStringList &entries)
{
    auto *box = new QComboBox(parent);
    box->setObjectName(QString::fromLatin1(name));
    box->addItems(entries);
    // A stored value outside the list shows no entry and stays as it was until one is chosen.
    auto *kept = new QVariant;
    connect(box, &QObject::destroyed, box, [kept] { delete kept; });
    m_bound << Bound{QString::fromLatin1(column),
                     [box, kept] { return box->currentIndex() < 0 ? *kept : QVariant(box->currentText()); },
                     [box, kept](const QVariant &v) {
                         *kept = v;
                         // findText gives -1 for a value that is not in the list (e.g. Null or an
                         // unknown word), which clears the selection so that the getter returns
                         // kept.
                         box->setCurrentIndex(box->findText(v.toString()));
                     }};
    // activated fires only on the user's choice, not on setCurrentIndex, so filling the box does
    // not mark the column edited.
    connect(box, &QComboBox::activated, this, [this, c = QString::fromLatin1(column)] { m_edited.insert(c); });
    return box;
}

QCheckBox *frmRptDesign::checkBox(QWidget *parent, const char *name, const QString &caption, const char *column)
{
    auto *box = new QCheckBox(caption, parent);
    box->setObjectName(QString::fromLatin1(name));
    // The column stores 1 or 0; any non-zero stored value ticks the box.
    m_bound << Bound{QString::fromLatin1(column), [box] { return QVariant(box->isChecked() ? 1 : 0); },
                     [box](const QVariant &v) { box->setChecked(v.toInt() != 0); }};
    connect(box, &QCheckBox::clicked, this, [this, c = QString::fromLatin1(column)] { m_edited.insert(c); });
    return box;
}

RangeBox *frmRptDesign::rangeBox(QWidget *parent, const char *name, const char *upDown, const char *column, int min,
                                 int max)
{
    auto *box = new RangeBox(QString::fromLatin1(name), QString::fromLatin1(upDown), min, max, parent);
    // Kept in m_rangeBoxes so that save() can check each typed value before writing.
    m_rangeBoxes << box;
    m_bound << Bound{QString::fromLatin1(column), [box] { return numberValue(box->text()); },
                     [box](const QVariant &v) { box->setText(numberText(v)); }};
    // Typed in or stepped by the arrows (the program fills the box quietly).
    const auto edited = [this, c = QString::fromLatin1(column)] { m_edited.insert(c); };
    connect(box->edit(), &QLineEdit::textEdited, this, edited);
    // The arrows are looked up among the RangeBox's children; without a spin box, only typing
    // marks the column edited.
    if (auto *arrows = box->findChild<QSpinBox *>())
        connect(arrows, &QSpinBox::valueChanged, this, edited);
    return box;
}

// Builds a row of three read-only boxes bound to the font, style and size columns, plus a button
// that opens choose_font on those three boxes. The button is the only way to change them.
QWidget *frmRptDesign::fontRow(QWidget *parent, const char *font, const char *style, const char *size,
                               const char *button, const char *fontColumn, const char *styleColumn,
                               const char *sizeColumn)
{
    auto *row = new QWidget(parent);
    auto *grid = new QGridLayout(row);
    grid->setContentsMargins(0, 0, 0, 0);
    QLineEdit *f = textBox(row, font, fontColumn, true);
    QLineEdit *s = textBox(row, style, styleColumn, true);
    QLineEdit *z = textBox(row, size, sizeColumn, true);
    s->setFixedWidth(70);
    z->setFixedWidth(50);
    auto *choose = new QPushButton(QStringLiteral("设置字体"), row);
    choose->setObjectName(QString::fromLatin1(button));
    // With autoDefault off, Enter in the dialog does not press a font button.
    choose->setAutoDefault(false);
    connect(choose, &QPushButton::clicked, this, [this, f, s, z] { choose_font(f, s, z); });
    grid->addWidget(label(QStringLiteral("字体："), row), 0, 0);
    grid->addWidget(f, 0, 1);
    grid->addWidget(label(QStringLiteral("字体样式："), row), 0, 2);
    grid->addWidget(s, 0, 3);
    grid->addWidget(label(QStringLiteral("大小："), row), 0, 4);
    grid->addWidget(z, 0, 5);
    grid->addWidget(choose, 0, 6);
    return row;
}

// Page 1 binds the Cap1 columns and page 2 the Cap2 columns. The pages differ only in names,
// columns and the caption of the gap row, whose range is 0 to 100 mm.
QWidget *frmRptDesign::titlePage(int which)
{
    auto *page = new QWidget;
    auto *grid = new QGridLayout(page);
    const bool one = which == 1;
    grid->addWidget(label(QStringLiteral("文本："), page), 0, 0);
    grid->addWidget(textBox(page, one ? "txtCaption1" : "txtCaption2", one ? "Cap1Text" : "Cap2Text"), 0, 1, 1, 3);
    grid->addWidget(
        one ? label(QStringLiteral("与标题二间距："), page) : label(QStringLiteral("与表格顶边间距："), page), 1, 0);
    grid->addWidget(one ? rangeBox(page, "txtDisToCap2", "updCaption1", "Cap1ToCap2", 0, 100)
                        : rangeBox(page, "txtDisToTblTop", "updCaption2", "Cap2ToTblTop", 0, 100),
                    1, 1);
    grid->addWidget(label(QStringLiteral("毫米"), page), 1, 2);
    grid->addWidget(one ? fontRow(page, "txtCap1Font", "txtCap1FntStyle", "txtCap1FntSize", "cmdCap1SetFont",
                                  "Cap1Font", "Cap1FontStyle", "Cap1FontSize")
                        : fontRow(page, "txtCap2Font", "txtCap2FntStyle", "txtCap2FntSize", "cmdCap2SetFont",
                                  "Cap2Font", "Cap2FontStyle", "Cap2FontSize"),
                    2, 0, 1, 4);
    grid->addWidget(label(QStringLiteral("对齐："), page), 3, 0);
    grid->addWidget(listBox(page, one ? "cboCap1Align" : "cboCap2Align", one ? "Cap1Align" : "Cap2Align", kAlignments),
                    3, 1);
    grid->setColumnStretch(3, 1);
    grid->setRowStretch(4, 1);
    return page;
}

// The footer page: only the second footer has a gap box, measured from the first footer, with a
// range of 0 to 100 mm.
QWidget *frmRptDesign::footerPage()
{
    auto *page = new QWidget;
    auto *layout = new QVBoxLayout(page);
    auto *one = new QGroupBox(QStringLiteral("页脚一"), page);
    auto *g1 = new QGridLayout(one);
    g1->addWidget(label(QStringLiteral("文本："), one), 0, 0);
    g1->addWidget(textBox(one, "txtFooter1", "Foot1Text"), 0, 1, 1, 3);
    g1->addWidget(label(QStringLiteral("对齐："), one), 1, 0);
    g1->addWidget(listBox(one, "cboFtr1Align", "Foot1Align", kAlignments), 1, 1);
    g1->addWidget(fontRow(one, "txtFtr1Font", "txtFtr1FntStyle", "txtFtr1FntSize", "cmdFtr1SetFont", "Foot1Font",
                          "Foot1FontStyle", "Foot1FontSize"),
                  2, 0, 1, 4);
    auto *two = new QGroupBox(QStringLiteral("页脚二"), page);
    auto *g2 = new QGridLayout(two);
    g2->addWidget(label(QStringLiteral("文本："), two), 0, 0);
    g2->addWidget(textBox(two, "txtFooter2", "Foot2Text"), 0, 1, 1, 3);
    g2->addWidget(label(QStringLiteral("与页脚一间距："), two), 1, 0);
    g2->addWidget(rangeBox(two, "txtDisToFtr1", "updFooter2", "Foot2ToFoot1", 0, 100), 1, 1);
    g2->addWidget(label(QStringLiteral("毫米"), two), 1, 2);
    g2->addWidget(fontRow(two, "txtFtr2Font", "txtFtr2FntStyle", "txtFtr2FntSize", "cmdFtr2SetFont", "Foot2Font",
                          "Foot2FontStyle", "Foot2FontSize"),
                  2, 0, 1, 4);
    g2->addWidget(label(QStringLiteral("对齐："), two), 3, 0);
    g2->addWidget(listBox(two, "cboFooter2", "Foot2Align", kAlignments), 3, 1);
    layout->addWidget(one);
    layout->addWidget(two);
    layout->addStretch();
    return page;
}

QWidget *frmRptDesign::layoutPage()
{
    auto *page = new QWidget;
    auto *layout = new QVBoxLayout(page);
    auto *fine = new QGroupBox(QStringLiteral("微调"), page);
    auto *g = new QGridLayout(fine);
    g->addWidget(label(QStringLiteral("字符下沉"), fine), 0, 0);
    // chardown takes 0 to 200 and hwscale takes 100 to 200; RangeBox enforces these ranges through
    // check(), which save() calls.
    g->addWidget(rangeBox(fine, "MaskEdBox1", "UpDown1", "chardown", 0, 200), 0, 1);
    g->addWidget(label(QStringLiteral("逻辑单位"), fine), 0, 2);
    g->addWidget(label(QStringLiteral("行间距比例：高"), fine), 1, 0);
    g->addWidget(rangeBox(fine, "MaskEdBox2", "UpDown2", "hwscale", 100, 200), 1, 1);
    g->addWidget(label(QStringLiteral("比宽100"), fine), 1, 2);
    g->setColumnStretch(3, 1);

    // Page number and footnote: the style list and its font button only while ticked.
    auto frame = [&](const char *check, const QString &caption, const char *checkColumn, const char *combo,
                     const char *comboColumn, const QStringList &styles, const char *font, const char *style,
                     const char *size, const char *button, const char *fontColumn, const char *styleColumn,
                     const char *sizeColumn, const QString &styleCaption) {
        auto *box = new QGroupBox(page);
        auto *grid = new QGridLayout(box);
        QCheckBox *tick = checkBox(box, check, caption, checkColumn);
        QComboBox *list = listBox(box, combo, comboColumn, styles);
        QWidget *fonts = fontRow(box, font, style, size, button, fontColumn, styleColumn, sizeColumn);
        // The button is made inside fontRow, so it is found again by the object name given to it
        // there.
        auto *choose = fonts->findChild<QPushButton *>(QString::fromLatin1(button));
        grid->addWidget(tick, 0, 0);
        grid->addWidget(label(styleCaption, box), 0, 1);
        grid->addWidget(list, 0, 2);
        grid->addWidget(fonts, 1, 0, 1, 4);
        grid->setColumnStretch(3, 1);
        auto follow = [list, choose](bool on) {
            list->setEnabled(on);
            choose->setEnabled(on);
        };
        // With the group box as context, the connection ends when the group is destroyed.
        connect(tick, &QCheckBox::toggled, box, follow);
        follow(false);
        return box;
    };
    layout->addWidget(fine);
    layout->addWidget(frame("Check1", QStringLiteral("插入页码"), "ispage", "Combo2", "pagestyle",
                            {QStringLiteral("#"), QStringLiteral("第#页"), QStringLiteral("第#页共#页")}, "Text2",
                            "Text3", "Text1", "Command4", "pagefont", "pagefontstyle", "pagefontsize",
                            QStringLiteral("页码样式：")));
    layout->addWidget(
        frame("Check2", QStringLiteral("插入脚注"), "isjiao", "Combo3", "jiaostyle",
              {QStringLiteral("统计记录"), QStringLiteral("插入日期"), QStringLiteral("统计记录插入日期")}, "Text5",
              "Text6", "Text4", "Command5", "jiaofont", "jiaofontstyle", "jiaofontsize", QStringLiteral("脚注样式：")));
    layout->addStretch();
    return page;
}

QWidget *frmRptDesign::tablePage()
{
    auto *page = new QWidget;
    auto *layout = new QVBoxLayout(page);
    auto *top = new QGridLayout;
    top->addWidget(checkBox(page, "chkGrid", QStringLiteral("表格线"), "Grid"), 0, 0);
    top->addWidget(label(QStringLiteral("水平版面样式："), page), 0, 1);
    top->addWidget(listBox(page, "cboTblAlign", "TableAlign", kAlignments), 0, 2);
    top->addWidget(label(QStringLiteral("每列加宽："), page), 1, 1);
    top->addWidget(rangeBox(page, "txtColWidthAdd", "updColWidthAdd", "WidthAdd", 0, 10), 1, 2);
    top->addWidget(label(QStringLiteral("毫米"), page), 1, 3);
    top->setColumnStretch(4, 1);
    layout->addLayout(top);
    // The header and body groups share one layout and differ only in the names and columns in this
    // table.
    const struct {
        const char *caption, *font, *style, *size, *button, *fontColumn, *styleColumn, *sizeColumn, *align,
            *alignColumn;
    } frames[] = {
        {"表头", "txtHdrFont", "txtHdrFntStyle", "txtHdrFntSize", "cmdHdrSetFont", "HeadFont", "HeadFontStyle",
         "HeadFontSize", "cboTblHeaderAlign", "HeadAlign"},
        {"表体", "txtBodyFont", "txtBodyFntStyle", "txtBodyFntSize", "cmdBodySetFont", "BodyFont", "BodyFontStyle",
         "BodyFontSize", "cboTblBodyAlign", "BodyAlign"},
    };
    for (const auto &f : frames) {
        // The captions are narrow literals, so they are decoded as UTF-8.
        auto *box = new QGroupBox(QString::fromUtf8(f.caption), page);
        auto *grid = new QGridLayout(box);
        grid->addWidget(fontRow(box, f.font, f.style, f.size, f.button, f.fontColumn, f.styleColumn, f.sizeColumn), 0,
                        0, 1, 3);
        grid->addWidget(label(QStringLiteral("对齐："), box), 1, 0);
        grid->addWidget(listBox(box, f.align, f.alignColumn, kAlignments), 1, 1);
        grid->setColumnStretch(2, 1);
        layout->addWidget(box);
    }
    layout->addStretch();
    return page;
}

// Row i's box is taken as MarginPicture::Side(i), so the rows of this table must stay in the order
// of that enum's sides.
QWidget *frmRptDesign::marginPage()
{
    auto *page = new QWidget;
    auto *layout = new QHBoxLayout(page);
    picPage = new MarginPicture(page);
    layout->addWidget(picPage);
    auto *grid = new QGridLayout;
    const struct {
        const char *caption, *name, *upDown, *column;
    } boxes[] = {{"距左边：", "txtLeftMargin", "updLeftMargin", "LeftMargin"},
                 {"距右边：", "txtRightMargin", "updRightMargin", "RightMargin"},
                 {"距顶边：", "txtTopMargin", "updTopMargin", "TopMargin"},
                 {"距底边：", "txtBottomMargin", "updBottomMargin", "BottomMargin"}};
    for (int i = 0; i < 4; ++i) {
        RangeBox *box = rangeBox(page, boxes[i].name, boxes[i].upDown, boxes[i].column, 0, 100);
        // m_margins lets showReport draw the stored margins once the boxes are filled.
        m_margins[i] = box;
        const auto side = MarginPicture::Side(i);
        // A margin checked or set by the arrows moves its line; a blank box leaves it.
        connect(box, &RangeBox::valueSet, this, [this, box, side] {
            // e.g. a box reading "12" moves its side's line to 12.
            if (!box->text().trimmed().isEmpty())
                picPage->setMargin(side, box->text().toDouble());
        });
        grid->addWidget(label(QString::fromUtf8(boxes[i].caption), page), i, 0);
        grid->addWidget(box, i, 1);
        grid->addWidget(label(QStringLiteral("毫米"), page), i, 2);
    }
    grid->setRowStretch(4, 1);
    layout->addLayout(grid);
    layout->addStretch();
    return page;
}

// Only the first activation, while m_previousStatus is still null, records the status and appends
// this window's title; later activations skip this step, so the suffix is never appended twice.
// leave puts the recorded text back.
bool frmRptDesign::event(QEvent *e)
{
    if (e->type() == QEvent::WindowActivate && m_previousStatus.isNull()) {
        // The main window's status names this window after the one it came from.
        if (FormMain *main = mainWindowOf(this)) {
            m_previousStatus = main->panel(QStringLiteral("status"));
            main->setPanel(QStringLiteral("status"), m_previousStatus + QStringLiteral(" - ") + windowTitle());
        }
    }
    return LedgerDialog::event(e);
}

// Returns false when the report cannot be read; otherwise opens the first tab with the caption box
// focused.
bool frmRptDesign::FormLoad()
{
    if (!showReport())
        return false;
    sstab1->setCurrentIndex(0);
    // txtCaption1 is created by titlePage(1) in the constructor, so the lookup finds it.
    findChild<QLineEdit *>(QStringLiteral("txtCaption1"))->setFocus();
    return true;
}

// Reads the report by name on the session's connection and fills the window from it. When the
// window was opened with a rowid, a row with that name but another rowid counts as gone. On
// success it resets all three baselines and the preview.
bool frmRptDesign::showReport()
{
    DbError e;
    ReportRead read;
    std::optional<FreeReport> r = readFreeReport(m_owner.session().equipment(), m_name, &e, &read);
    // The name now names another report than the one read.
    if (r && m_rowid && read.rowid != m_rowid)
        r.reset();
    if (!r) {
        // A database error shows its code followed by its text; with no error, a missing row shows
        // kRowGoneText and sets m_gone.
        msg::warning(this, e ? QString::number(e.code) + e.text : kRowGoneText);
        m_gone = !e;
        return false;
    }
    m_report = *r;
    m_read = read;
    m_rowid = read.rowid;
    m_captions = r->captions;
    auto *fieldNames = m_condition->findChild<QComboBox *>(QStringLiteral("cboFieldName"));
    // Only as many entries as both the captions and the combo hold are renamed; e.g. 5 captions
    // over 3 entries rename 3 entries.
    for (int k = 0; k < m_captions.size() && k < fieldNames->count(); ++k)
        fieldNames->setItemText(k, m_captions.at(k));
    m_terms = r->terms;
    m_order = r->order;
    m_join = r->joinDepartment;
    for (const Bound &b : std::as_const(m_bound))
        b.set(r->value(b.column));
    for (int i = 0; i < 4; ++i) {
        if (!m_margins[i]->text().trimmed().isEmpty())
            picPage->setMargin(MarginPicture::Side(i), m_margins[i]->text().toDouble());
    }
    txtSelect->setText(r->value(QStringLiteral("SelectClause")).toString());
    txtWhere->setText(r->value(QStringLiteral("WhereClause")).toString());
    txtorder->setText(r->value(QStringLiteral("orderclause")).toString());

    // The candidates: every field not printed, in catalogue order; the printed ones in their order.
    lstTotalFields->clear();
    lstPrintFields->clear();
    // Each item carries its field index in UserRole; a field already printed is kept out of the
    // candidate list, so it appears in only one of the two lists.
    for (int k = 0; k < m_captions.size(); ++k) {
        auto *item = new QListWidgetItem(m_captions.at(k));
        item->setData(Qt::UserRole, k);
        if (!r->fields.contains(k))
            lstTotalFields->addItem(item);
        else
            delete item;
    }
    for (int k : r->fields) {
        // value(k) gives an empty caption for an index beyond the captions.
        auto *item = new QListWidgetItem(m_captions.value(k), lstPrintFields);
        item->setData(Qt::UserRole, k);
    }
    // Taking m_saved after every setter has run makes a freshly read report count as unmodified.
    m_saved = snapshot();
    m_shown = current();
    m_edited.clear();
    showPreview();
    return true;
}

bool frmRptDesign::check_range(QLineEdit *box, int max, int min)
{
    // The shared check_range takes the maximum before the minimum.
    return ledger::check_range(box, max, min);
}

// Starts the dialog from the stored family (or the default font) and from the stored size only
// when parseNumber accepts it between 1 and kLargestFontSize. A chosen font below 5 points is
// refused, and then the three boxes stay unchanged.
void frmRptDesign::choose_font(QLineEdit *font, QLineEdit *style, QLineEdit *size)
{
    QFont initial(QStringLiteral("宋体"));
    if (!font->text().isEmpty())
        initial.setFamily(font->text());
    // The element's size and style as stored, half sizes included.
    if (const std::optional<double> points = num::parseNumber(size->text(), 1, kLargestFontSize))
        initial.setPointSizeF(*points);
    if (const std::optional<FontStyle> s = fontStyle(style->text())) {
        initial.setBold(s->bold);
        initial.setItalic(s->italic);
    }
    const std::optional<QFont> chosen = chooseFontDialog(this, initial);
    if (!chosen)
        return;
    // e.g. 4.5 points is refused; 5 is accepted.
    if (chosen->pointSizeF() < 5) {
        msg::warning(this, QStringLiteral("字体大小必须大于等于5"));
        return;
    }
    size->setText(fontSizeText(chosen->pointSizeF()));
    font->setText(chosen->family());
    const bool bold = chosen->bold(), italic = chosen->italic();
    // One of four style words, checked in the order bold with italic, bold, italic, regular.
    style->setText(bold && italic ? QStringLiteral("粗斜体")
                   : bold         ? QStringLiteral("粗体")
                   : italic       ? QStringLiteral("斜体")
                                  : QStringLiteral("规则"));
}

// Lists the bound values in m_bound order, then the terms, the order, the department join, the
// captions and the printed field indices. Two snapshots compare element by element, so both must
// come from the same set of boxes.
QList<QVariant> frmRptDesign::snapshot() const
{
    QList<QVariant> out;
    for (const Bound &b : m_bound)
        out << b.get();
    const FreeReport r = current();
    out << QVariant(termsText(r.terms)) << QVariant(orderText(r.order)) << QVariant(r.joinDepartment)
        << QVariant(QStringList(r.captions));
    QVariantList fields;
    for (int k : r.fields)
        fields << k;
    out << QVariant(fields);
    return out;
}

bool frmRptDesign::isModified() const
{
    // An empty m_saved (before a successful read, or after leave or closeGone clears it) counts as
    // unmodified, so nothing asks to save.
    return !m_saved.isEmpty() && snapshot() != m_saved;
}

FreeReport frmRptDesign::current() const
{
    // Starting from m_report keeps layout keys that no box binds.
    FreeReport r = m_report;
    for (const Bound &b : m_bound)
        r.layout.insert(b.column, b.get());
    // The null checks let current() run while the clause boxes or the printed list do not exist.
    if (txtSelect) {
        r.layout.insert(QStringLiteral("SelectClause"), txtSelect->text());
        r.layout.insert(QStringLiteral("WhereClause"), txtWhere->text());
        r.layout.insert(QStringLiteral("orderclause"), txtorder->text());
    }
    r.fields.clear();
    for (int i = 0; lstPrintFields && i < lstPrintFields->count(); ++i)
        r.fields << lstPrintFields->item(i)->data(Qt::UserRole).toInt();
    r.captions = m_captions;
    r.terms = m_terms;
    r.order = m_order;
    r.joinDepartment = m_join;
    return r;
}

bool frmRptDesign::save()
{
    // A value typed and not yet checked (the box not left) is checked now; one refused keeps the
    // report unsaved, the focus in its box. A blank box is stored as no value.
    for (RangeBox *box : std::as_const(m_rangeBoxes)) {
        if (!box->text().trimmed().isEmpty() && !box->check()) {
            // The tab holding the refused box is brought forward so that the box can be seen.
            for (int i = 0; i < sstab1->count(); ++i) {
                if (sstab1->widget(i)->isAncestorOf(box))
                    sstab1->setCurrentIndex(i);
            }
            box->setFocus();
            return false;
        }
    }
    const FreeReport r = current();
    // A box the user edited is compared with the report as stored, not with what it showed (a
    // number that cannot be read shows as 0; typed back to 0 it is the user's 0).
    FreeReport shown = m_shown;
    for (const QString &c : std::as_const(m_edited))
        shown.layout.insert(c, m_read.report.value(c));
    // Writes on the session's equipment connection, not on the window's read-only cnnEquipment.
    const FreeReports reports(m_owner.session().equipment());
    // Only what the user changed is written; what another window or program changed meanwhile
    // that the user changed too is named, and the user decides.
    bool tookStored = false;
    for (;;) {
        QList<FieldConflict> conflicts;
        DbError e;
        {
            // The busy cursor is scoped to the write, so it is restored before any message box
            // appears.
            BusyCursor busy;
            e = reports.save(shown, r, &m_read, &conflicts);
        }
        // A row gone during the write closes the window without asking to save.
        if (e.isRowGone()) {
            closeGone(e);
            return false;
        }
        if (e) {
            msg::warning(this, e.text);
            return false;
        }
        if (conflicts.isEmpty())
            break;
        const gui::ConflictAnswer answer = gui::askEditConflicts(this, conflicts);
        if (answer == gui::ConflictAnswer::Cancel)
            return false;
        const bool take = answer == gui::ConflictAnswer::TakeStored;
        // Settling both the report and the captions in m_read lets the next pass of the loop write
        // against the resolved stored values; take keeps the stored side of each conflict.
        m_read.report.settle(conflicts, take);
        m_read.captions.settle(conflicts, take);
        tookStored = tookStored || take;
    }
    // After taking stored values, the window reads the report again so its boxes and baselines
    // match the store; a read that finds the row gone closes the window.
    if (tookStored && !showReport()) { // the window shows the report as stored now
        if (m_gone)
            closeGone({});
        return false;
    }
    if (tookStored)
        return true;
    // With nothing taken from the store, what was written becomes the new baseline for all three
    // comparisons.
    m_report = r;
    m_shown = r;
    m_edited.clear();
    m_saved = snapshot();
    return true;
}

// Ends the window on a report that no longer exists: the optional error is shown, and clearing
// m_saved makes leave close without asking.
void frmRptDesign::closeGone(const DbError &e)
{
    if (e)
        msg::warning(this, e.text);
    m_gone = true;
    m_saved.clear(); // nothing left to save
    leave();
}

// Yes saves and stays open when the save fails; No discards the changes; Cancel or closing the
// question keeps the window. Calling LedgerDialog::reject directly avoids re-entering this class's
// reject, which calls leave.
void frmRptDesign::leave()
{
    if (isModified()) {
        switch (msg::show(this, kAskSave, msg::kTitleOperation, msg::Icon::Question,
                          QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel, QMessageBox::Yes)) {
        case QMessageBox::Yes:
            if (!save())
                return;
            break;
        case QMessageBox::No:
            break;
        default:
            return;
        }
    }
    m_saved.clear(); // nothing pending any more: the window goes
    lstTotalFields->clear();
    lstPrintFields->clear();
    if (FormMain *main = mainWindowOf(this); main && !m_previousStatus.isNull())
        main->setPanel(QStringLiteral("status"), m_previousStatus);
    LedgerDialog::reject();
}

// Escape and every other reject go through leave's question.
void frmRptDesign::reject()
{
    leave();
}

void frmRptDesign::closeEvent(QCloseEvent *e)
{
    // The close is ignored here; leave closes the window itself once the user has answered.
    e->ignore();
    leave();
}

} // namespace qorva::ledger
