/*
 * Builds the Chinese conflict question and maps its 是/否/取消 buttons to ConflictAnswer. saveSettling
 * calls save; while save reports conflicts and no error, it asks one question over the fields of
 * all rows, settles each row's snapshot with that row's own fields, and calls save again.
 * Cancelling ends the loop with cancelled set, and an error from save ends it at once. The
 * single-row forms wrap the multi-row ones.
 */
#include "gui/EditConflicts.h"

#include "gui/MessageBox.h"

#include <QDate>

namespace qorva::gui {

namespace {

constexpr int kShownChars = 40;
constexpr int kListedFields = 12;

// Each value is quoted; an invalid, null or empty one shows as （空）. Doubles keep up to 15
// significant digits, so 0.1 shows as “0.1”. Newlines become spaces so each field stays on one
// line, and text over 40 characters is cut to 40 followed by an ellipsis.
QString shown(const QVariant &v)
{
    if (!v.isValid() || v.isNull())
        return QStringLiteral("（空）");
    QString t;
    if (v.typeId() == QMetaType::Double)
        t = QString::number(v.toDouble(), 'g', 15);
    else if (v.typeId() == QMetaType::QDate)
        t = v.toDate().toString(QStringLiteral("yyyy-MM-dd"));
    else
        t = v.toString();
    if (t.isEmpty())
        return QStringLiteral("（空）");
    t.replace(QLatin1Char('\n'), QLatin1Char(' '));
    if (t.size() > kShownChars)
        t = t.left(kShownChars) + QStringLiteral("……");
    return QStringLiteral("“%1”").arg(t);
}

} // namespace

QString editConflictText(const QList<FieldConflict> &conflicts)
{
    QStringList lines;
    lines << QStringLiteral("在您修改期间，其他窗口或程序已经修改了以下内容：");
    // At most twelve fields are listed; with 15 conflicts, twelve lines are followed by one line
    // reading 共15项.
    for (int i = 0; i < conflicts.size() && i < kListedFields; ++i) {
        const FieldConflict &c = conflicts.at(i);
        lines << QStringLiteral("    %1：现为%2，您改为%3").arg(c.caption.isEmpty() ? c.column : c.caption, shown(c.stored), shown(c.value));
    }
    if (conflicts.size() > kListedFields)
        lines << QStringLiteral("    ……（共%1项）").arg(conflicts.size());
    lines << QString() << QStringLiteral("选“是”：保存您的修改；") << QStringLiteral("选“否”：采用已保存的内容；")
          << QStringLiteral("选“取消”：暂不保存，返回继续修改。");
    return lines.join(QLatin1Char('\n'));
}

bool settleConflicts(QWidget *parent, RowSnapshot &read, const QList<FieldConflict> &conflicts)
{
    return settleConflicts(parent, QList<RowConflicts>{{&read, conflicts}});
}

ConflictAnswer askEditConflicts(QWidget *parent, const QList<FieldConflict> &conflicts)
{
    switch (msg::show(parent, editConflictText(conflicts), kEditConflictTitle, msg::Icon::Warning,
                      QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel, QMessageBox::Cancel)) {
    case QMessageBox::Yes:
        return ConflictAnswer::KeepMine;
    case QMessageBox::No:
        return ConflictAnswer::TakeStored;
    default:
        return ConflictAnswer::Cancel;
    }
}

bool settleConflicts(QWidget *parent, const QList<RowConflicts> &rows)
{
    QList<FieldConflict> all;
    for (const RowConflicts &r : rows)
        all << r.conflicts;
    const ConflictAnswer answer = askEditConflicts(parent, all);
    if (answer == ConflictAnswer::Cancel)
        return false;
    for (const RowConflicts &r : rows)
        r.read->settle(r.conflicts, answer == ConflictAnswer::TakeStored);
    return true;
}

SettledSave saveSettling(QWidget *parent, RowSnapshot &read, const std::function<DbError(QList<FieldConflict> *)> &save)
{
    return saveSettling(parent, [&](QList<RowConflicts> *rows) {
        QList<FieldConflict> conflicts;
        const DbError e = save(&conflicts);
        if (!conflicts.isEmpty())
            rows->append({&read, conflicts});
        return e;
    });
}

SettledSave saveSettling(QWidget *parent, const std::function<DbError(QList<RowConflicts> *)> &save)
{
    for (;;) {
        QList<RowConflicts> rows;
        if (DbError e = save(&rows))
            return {e, false};
        if (rows.isEmpty())
            return {};
        if (!settleConflicts(parent, rows))
            return {{}, true};
    }
}

} // namespace qorva::gui
