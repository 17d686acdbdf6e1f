/*
 * Builds the equipment card's input widgets from kCardFields and kCodeStrings and lays them out on
 * one grid: the card fields, the remark being a plain-text editor, the department box and eight
 * code position boxes in three frames. Values go in through setFieldText, setDepartment and
 * setPosition and come out together through values(). m_touched records which fields the user
 * typed into or picked from, apart from text set by code; rewrite uses it to report code changes
 * of untouched fields. An event filter trims the country and works texts on entry and checks the
 * three month fields when they are left, and setLocked makes every input read-only.
 */
#include "card/CardFields.h"

#include "core/Gbk.h"
#include "gui/ByteLimitGuard.h"
#include "gui/KeyFilter.h"
#include "gui/MessageBox.h"
#include "card/CodeBook.h"
#include "card/DepartmentList.h"
#include "card/EntryFilter.h"
#include "card/EntryRules.h"
#include "card/LockableCombo.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTimer>
#include <QVBoxLayout>

namespace qorva::ledger {

namespace {

// Bytes as fitsBytes counts them; only typed text is held to this.
constexpr int kDepartmentTypedLimit = 10;
// Indexed like kCodeStrings.
const char *const kFrameCaptions[] = {"类别：", "标识：", "特征："};

// Object names follow the card's field numbers, e.g. Text1(4) for the production month.
QString fieldName(int i) { return QStringLiteral("Text1(%1)").arg(i); }

// The sealed month is a Month field too but is hidden and never checked on leaving.
bool isCheckedMonth(int field) { return field == F_PRODUCEDDATE || field == F_INSTALLEDDATE || field == F_DATEFROM; }

} // namespace

CardFields::CardFields(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("CardFields"));
    m_country = new LockableCombo(this);
    m_country->setObjectName(QStringLiteral("Combocountry"));
    m_works = new LockableCombo(this);
    m_works->setObjectName(QStringLiteral("Combowork"));
    for (int i = 0; i < kCardFieldCount; ++i) {
        // The remark is the only multi-line field: Tab moves focus instead of inserting a tab, and
        // it gets a byte guard but no entry filter.
        if (i == F_REMARK) {
            m_remark = new QPlainTextEdit(this);
            m_remark->setObjectName(fieldName(i));
            m_remark->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
            m_remark->setTabChangesFocus(true);
            m_guards[i] = ByteLimitGuard::attach(m_remark, kCardFields.at(i).limit);
            continue;
        }
        // The country and works fields are the editors of their drop-down boxes, so box and field
        // share one text.
        QLineEdit *e = i == F_PRODUCEDNATIONALITY ? m_country->lineEdit()
            : i == F_PRODUCEDWORKS              ? m_works->lineEdit()
                                                : new QLineEdit(this);
        e->setObjectName(fieldName(i));
        m_text[i] = e;
        const CardFieldInfo &info = kCardFields.at(i);
        // Text and Month fields are held to their byte limit; Month, Decimal and Whole fields also
        // get an EntryFilter, which for Decimal receives the places after the point.
        if (info.kind == FieldKind::Text || info.kind == FieldKind::Month)
            m_guards[i] = ByteLimitGuard::attach(e, info.limit);
        if (info.kind != FieldKind::Text)
            EntryFilter::attach(e, info.kind, info.limit);
        // Watching these runs checkMonthField when they are left.
        if (isCheckedMonth(i))
            e->installEventFilter(this);
    }
    // What the user types or picks, never what the card sets (setText emits no textEdited).
    for (int i = 0; i < kCardFieldCount; ++i) {
        if (i != F_REMARK)
            connect(m_text[i], &QLineEdit::textEdited, this, [this, i] { m_touched.text[i] = true; });
    }
    // setPlainText also emits textChanged, so setFieldText raises m_settingRemark around it and
    // the card's own text does not count as typed.
    connect(m_remark, &QPlainTextEdit::textChanged, this, [this] {
        if (!m_settingRemark)
            m_touched.text[F_REMARK] = true;
    });
    // Picking an entry from the list counts as touched just like typing.
    connect(m_country, &QComboBox::textActivated, this, [this] { m_touched.text[F_PRODUCEDNATIONALITY] = true; });
    connect(m_works, &QComboBox::textActivated, this, [this] { m_touched.text[F_PRODUCEDWORKS] = true; });
    // The sealed month is placed in the grid but never shown.
    m_text[F_SEALEDDATE]->hide();
    // Watched for focus-in, where their text is trimmed.
    for (QLineEdit *e : {m_text[F_PRODUCEDNATIONALITY], m_text[F_PRODUCEDWORKS]})
        e->installEventFilter(this);

    m_department = new LockableCombo(this);
    m_department->setObjectName(QStringLiteral("Combo1(0)"));
    // Typing is held to 10 bytes; a name picked from the list, or set by the card, is taken whole.
    connect(m_department->lineEdit(), &QLineEdit::textEdited, this, [this](const QString &t) {
        // A typed text that fits becomes the last accepted one; a longer one is replaced by it, so
        // a keystroke past 10 bytes is undone. setText emits no textEdited, so the revert does not
        // come back here.
        if (fitsBytes(t, kDepartmentTypedLimit)) {
            m_departmentAccepted = t;
            return;
        }
        m_department->lineEdit()->setText(m_departmentAccepted);
    });
    // A picked name skips the byte limit and becomes the accepted text.
    connect(m_department, &QComboBox::textActivated, this, [this](const QString &t) {
        m_departmentAccepted = t;
        m_touched.department = true;
    });
    // Connected after the limit check, so the department counts as touched even when the typed
    // text was reverted.
    connect(m_department->lineEdit(), &QLineEdit::textEdited, this, [this] { m_touched.department = true; });

    for (int b = 0; b < kPositionBoxCount; ++b) {
        m_positions[b] = new LockableCombo(this);
        m_positions[b]->setObjectName(QStringLiteral("Combo2(%1)").arg(b));
        m_positions[b]->setMinimumContentsLength(7);
        // Any change of a box's text, typed, picked or set by code, refreshes the frame titles.
        connect(m_positions[b], &QComboBox::editTextChanged, this, &CardFields::updateFrameCaptions);
        connect(m_positions[b], &QComboBox::textActivated, this, [this, b] { m_touched.positions[b] = true; });
        connect(m_positions[b]->lineEdit(), &QLineEdit::textEdited, this, [this, b] { m_touched.positions[b] = true; });
    }
    buildLayout();
    updateFrameCaptions();
}

void CardFields::buildLayout()
{
    auto *grid = new QGridLayout;
    grid->setHorizontalSpacing(6);
    grid->setVerticalSpacing(5);
    // Three captions are bold: the equipment number, the start month and the service life.
    auto caption = [this](int field) {
        auto *l = new QLabel(cardCaption(field), this);
        l->setObjectName(QStringLiteral("Label_%1").arg(field));
        if (field == F_EQUIPMENTNO || field == F_DATEFROM || field == F_LIFESPAN) {
            QFont f = l->font();
            f.setBold(true);
            l->setFont(f);
        }
        return l;
    };
    auto widgetFor = [this](int field) -> QWidget * {
        if (field == F_PRODUCEDNATIONALITY)
            return m_country;
        if (field == F_PRODUCEDWORKS)
            return m_works;
        return fieldWidget(field);
    };
    // Each field takes two grid columns, its right-aligned caption then its widget, so four fields
    // fill columns 0 to 7.
    auto row = [&](int r, std::initializer_list<int> fields) {
        int col = 0;
        for (int f : fields) {
            grid->addWidget(caption(f), r, col, Qt::AlignRight);
            grid->addWidget(widgetFor(f), r, col + 1);
            col += 2;
        }
    };
    row(0, {F_EQUIPMENTNO, F_EQUIPMENTNAME, F_MODEL, F_PATTERN});
    row(1, {F_PRODUCEDDATE, F_PRODUCEDNATIONALITY, F_PRODUCEDWORKS, F_PRODUCEDSN});
    row(2, {F_INSTALLEDDATE, F_DATEFROM, F_MACHINEQUOTIETY, F_ELECTRICQUOTIETY});
    row(3, {F_ELECTROMOTORNUMBER, F_TOTALPOWER, F_VALUE});

    // Row 5: the three code frames over six columns; beside them, in the last two columns, the
    // department, the service life and the accumulated depreciation (and the hidden sealed month).
    auto *codes = new QHBoxLayout;
    for (int s = 0; s < 3; ++s) {
        const CodeStringInfo &ci = kCodeStrings.at(s);
        auto *frame = new QGroupBox(QString::fromUtf8(kFrameCaptions[s]), this);
        frame->setObjectName(QStringLiteral("Frame%1").arg(s + 1));
        if (ci.which == CodeString::Sort) {
            QFont bold = frame->font();
            bold.setBold(true);
            frame->setFont(bold);
        }
        auto *v = new QVBoxLayout(frame);
        v->setSpacing(3);
        for (int p = 0; p < ci.length; ++p) {
            LockableCombo *box = m_positions.at(ci.firstBox + p);
            QFont normal = box->font();
            normal.setBold(false);
            box->setFont(normal);
            v->addWidget(box);
        }
        v->addStretch();
        m_frames[s] = frame;
        codes->addWidget(frame, 1);
    }
    // The frames span grid rows 4 to 7 and columns 0 to 5, leaving columns 6 and 7 of those rows
    // for department, service life, depreciation and the hidden sealed month.
    grid->addLayout(codes, 4, 0, 4, 6);
    auto *deptCaption = new QLabel(QStringLiteral("使用部门"), this);
    deptCaption->setObjectName(QStringLiteral("Label_department"));
    grid->addWidget(deptCaption, 4, 6, Qt::AlignRight);
    grid->addWidget(m_department, 4, 7);
    grid->addWidget(caption(F_LIFESPAN), 5, 6, Qt::AlignRight);
    grid->addWidget(m_text[F_LIFESPAN], 5, 7);
    grid->addWidget(caption(F_DEPRECIATEDVALUE), 6, 6, Qt::AlignRight);
    grid->addWidget(m_text[F_DEPRECIATEDVALUE], 6, 7);
    grid->addWidget(m_text[F_SEALEDDATE], 7, 7);
    m_department->setMinimumContentsLength(12);

    row(8, {F_MAINMOTORNUMBER, F_MAINMOTORPOWER, F_OUTLINESIZE});
    grid->addWidget(caption(F_WEIGHT), 9, 0, Qt::AlignRight | Qt::AlignTop);
    grid->addWidget(m_text[F_WEIGHT], 9, 1, Qt::AlignTop);
    grid->addWidget(caption(F_REMARK), 9, 2, Qt::AlignRight | Qt::AlignTop);
    grid->addWidget(m_remark, 9, 3, 1, 5);
    // The remark is two field lines high, plus 8 pixels.
    m_remark->setFixedHeight(m_text[F_WEIGHT]->sizeHint().height() * 2 + 8);
    // m_text holds no editor for the remark, so its null entry is skipped.
    for (QLineEdit *e : m_text) {
        if (e)
            e->setMinimumWidth(96);
    }
    // Only widget columns stretch; caption columns keep their width.
    for (int c : {1, 3, 5, 7})
        grid->setColumnStretch(c, 1);

    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(6, 6, 6, 6);
    outer->addLayout(grid);
}

void CardFields::setLists(const CodeBook &codes, const DepartmentList &departments, const QStringList &countries,
                          const QStringList &works)
{
    // Refilling a box clears its text, so each current text is kept and put back, even when it is
    // not among the new entries.
    for (int b = 0; b < kPositionBoxCount; ++b) {
        const QString keep = m_positions[b]->currentText();
        m_positions[b]->clear();
        m_positions[b]->addItems(codes.positionEntries(b));
        m_positions[b]->setEditText(keep);
    }
    setDepartments(departments);
    // Setting the editor's text directly leaves the field untouched.
    for (auto [box, items] : {std::pair{m_country, &countries}, std::pair{m_works, &works}}) {
        const QString keep = box->currentText();
        box->clear();
        box->addItems(*items);
        box->lineEdit()->setText(keep);
    }
}

void CardFields::setDepartments(const DepartmentList &departments)
{
    const QString dept = m_department->currentText();
    m_department->clear();
    m_department->addItems(departments.names());
    // setDepartment puts the text back and makes it the accepted text for the byte limit.
    setDepartment(dept);
}

void CardFields::rememberCountryAndWorks()
{
    // A trimmed text not yet in its list is added; the untrimmed editor text is restored
    // afterwards, since adding an item can change the box's current text.
    for (LockableCombo *box : {m_country, m_works}) {
        const QString t = box->currentText().trimmed();
        if (box->findText(t, Qt::MatchExactly) < 0) {
            const QString keep = box->currentText();
            box->addItem(t);
            box->lineEdit()->setText(keep);
        }
    }
}

QString CardFields::fieldText(int field) const
{
    return field == F_REMARK ? m_remark->toPlainText() : m_text.at(field)->text();
}

void CardFields::setFieldText(int field, const QString &text)
{
    // Only Text, Month and remark fields have a guard; it is handed the text before the widget
    // gets it.
    if (m_guards.at(field))
        m_guards.at(field)->accept(text);
    if (field == F_REMARK) {
        m_settingRemark = true;
        m_remark->setPlainText(text);
        m_settingRemark = false;
    } else {
        m_text.at(field)->setText(text);
    }
}

void CardFields::rewrite(int field, const QString &text)
{
    setFieldText(field, text);
    // Fields the user has touched do not report the new text.
    if (!m_touched.text.at(field))
        Q_EMIT rewritten(field, text);
}

QWidget *CardFields::fieldWidget(int field) const
{
    return field == F_REMARK ? static_cast<QWidget *>(m_remark) : m_text.at(field);
}

QString CardFields::department() const { return m_department->currentText(); }

void CardFields::setDepartment(const QString &text)
{
    m_departmentAccepted = text;
    // Clearing the index first keeps a list entry selected from overriding the text, so the edit
    // text is exactly text, listed or not.
    m_department->setCurrentIndex(-1);
    m_department->setEditText(text);
}

QString CardFields::position(int box) const { return m_positions.at(box)->currentText(); }

void CardFields::setPosition(int box, const QString &text)
{
    m_positions.at(box)->setCurrentIndex(-1);
    m_positions.at(box)->setEditText(text);
}

CardValues CardFields::values() const
{
    CardValues v;
    for (int i = 0; i < kCardFieldCount; ++i)
        v.text[i] = fieldText(i);
    v.department = department();
    for (int b = 0; b < kPositionBoxCount; ++b)
        v.positions[b] = position(b);
    return v;
}

void CardFields::clear()
{
    for (int i = 0; i < kCardFieldCount; ++i)
        setFieldText(i, QString());
    for (int b = 0; b < kPositionBoxCount; ++b)
        setPosition(b, QString());
    setDepartment(QString());
    // After clearing, no input counts as touched.
    clearTouched();
}

void CardFields::setLocked(bool locked)
{
    m_locked = locked;
    // The null remark entry is skipped; the remark is locked separately below.
    for (QLineEdit *e : m_text) {
        if (e)
            e->setReadOnly(locked);
    }
    m_remark->setReadOnly(locked);
    for (LockableCombo *c : m_positions)
        c->setLocked(locked);
    for (LockableCombo *c : {m_department, m_country, m_works})
        c->setLocked(locked);
}

void CardFields::focusOn(int focus, bool selectAll)
{
    // focus is a field number or one of the kFocus constants; any other value focuses nothing.
    QWidget *w = focus == kFocusDepartment   ? static_cast<QWidget *>(m_department)
        : focus == kFocusFirstSortBox         ? static_cast<QWidget *>(m_positions[0])
        : (focus >= 0 && focus < kCardFieldCount) ? fieldWidget(focus)
                                                  : nullptr;
    if (!w)
        return;
    w->setFocus(Qt::OtherFocusReason);
    if (!selectAll)
        return;
    // Combo boxes select through their editor; the remark is never selected.
    if (auto *c = qobject_cast<QComboBox *>(w))
        c->lineEdit()->selectAll();
    else if (auto *e = qobject_cast<QLineEdit *>(w))
        e->selectAll();
}

bool CardFields::checkMonthField(int field)
{
    QLineEdit *e = m_text.at(field);
    // checkMonth gives the accepted form of the text or nothing; an accepted form that differs is
    // written back through rewrite.
    const std::optional<QString> month = checkMonth(e->text());
    if (month) {
        if (*month != e->text())
            rewrite(field, *month);
        return true;
    }
    // While the warning is open focus leaves the field again; m_inMonthCheck keeps that from
    // starting a second check.
    m_inMonthCheck = true;
    msg::warning(window(), kMonthFormatMessage);
    m_inMonthCheck = false;
    // Focus returns to the field only once the current event is done, so the warning's own focus
    // changes do not override it; tying the timer to the field drops it if the field is destroyed.
    QTimer::singleShot(0, e, [e] { e->setFocus(Qt::OtherFocusReason); });
    return false;
}

bool CardFields::eventFilter(QObject *watched, QEvent *e)
{
    auto *edit = qobject_cast<QLineEdit *>(watched);
    if (!edit)
        return false;
    // Trimming goes through rewrite, so an untouched field reports the trimmed text; nothing is
    // trimmed while locked.
    if (e->type() == QEvent::FocusIn && !m_locked
        && (edit == m_text[F_PRODUCEDNATIONALITY] || edit == m_text[F_PRODUCEDWORKS])) {
        // The drop-down box takes the text without leading and trailing blanks.
        const QString trimmed = edit->text().trimmed();
        if (trimmed != edit->text())
            rewrite(edit == m_text[F_PRODUCEDNATIONALITY] ? F_PRODUCEDNATIONALITY : F_PRODUCEDWORKS, trimmed);
    }
    // Any leave that leftForAnotherControl accepts checks the field if it is one of the three
    // checked months.
    if (leftForAnotherControl(e) && !m_locked && !m_inMonthCheck) {
        for (int f : {F_PRODUCEDDATE, F_INSTALLEDDATE, F_DATEFROM}) {
            if (edit == m_text[f])
                checkMonthField(f);
        }
    }
    // Events are never consumed, so the field still gets its focus and key events.
    return false;
}

void CardFields::updateFrameCaptions()
{
    for (int s = 0; s < 3; ++s) {
        const CodeStringInfo &ci = kCodeStrings.at(s);
        QString title = QString::fromUtf8(kFrameCaptions[s]);
        // Each title is the frame caption followed by the first character of each non-empty
        // position: positions A, empty and C give the caption plus AC.
        for (int p = 0; p < ci.length; ++p) {
            const QString t = m_positions.at(ci.firstBox + p)->currentText();
            if (!t.isEmpty())
                title += t.at(0);
        }
        m_frames.at(s)->setTitle(title);
    }
}

} // namespace qorva::ledger
