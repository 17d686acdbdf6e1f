/*
 * Provides the "情况说明" result field, a one-line or several-line box limited to 50 bytes by a
 * ByteLimitGuard. widget must be called before load, values or setReadOnly, since it creates the
 * editor and the guard they use. load reads the kind's note column for one main_id into the box
 * and the snapshot, and values hands the box's text back under that same column.
 */
#include "plans/gui/ResultFields.h"

#include "core/Database.h"
#include "gui/ByteLimitGuard.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>

using namespace qorva;

namespace tarvel {

namespace {

// This is the byte limit given to the guard; the refusal message below states it as 50 characters.
constexpr int kNoteBytes = 50;

class NoteField : public ResultFields {
public:
    explicit NoteField(bool severalLines) : m_severalLines(severalLines) {}

    QWidget *widget(QWidget *parent) override
    {
        auto *w = new QWidget(parent);
        auto *layout = new QHBoxLayout(w);
        layout->setContentsMargins(0, 0, 0, 0);
        auto *label = new QLabel(QStringLiteral("情况说明："), w);
        label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        layout->addWidget(label);
        const ByteLimitGuard::Refusal refusal{QStringLiteral("输入内容长度不能超过50个字符！")};
        if (m_severalLines) {
            m_lines = new QPlainTextEdit(w);
            m_lines->setObjectName(QStringLiteral("Text_qk"));
            m_lines->setFixedHeight(64);
            m_guard = ByteLimitGuard::attach(m_lines, kNoteBytes, refusal);
            layout->addWidget(m_lines, 1);
        } else {
            m_line = new QLineEdit(w);
            m_line->setObjectName(QStringLiteral("Text_qk"));
            m_guard = ByteLimitGuard::attach(m_line, kNoteBytes, refusal);
            layout->addWidget(m_line, 1);
        }
        return w;
    }

    DbError load(const QSqlDatabase &db, const CareKind &kind, qint32 mainId, RowSnapshot *read) override
    {
        DbError err;
        // The column and table names come from the kind and are put into the SQL text; only
        // main_id is bound. With no row or on error, v is null.
        const QVariant v =
            sql::scalar(db, QStringLiteral("SELECT %1 FROM %2 WHERE main_id=?").arg(kind.note, kind.rows), {mainId}, &err);
        m_column = kind.note.toString();
        read->set(m_column, v);
        // A null note shows as an empty box.
        const QString text = v.isNull() ? QString() : v.toString();
        m_guard->accept(text);
        if (m_lines)
            m_lines->setPlainText(text);
        else
            m_line->setText(text);
        m_guard->accept(text);
        return err;
    }

    QList<FieldValue> values() const override
    {
        // The field is named by the column read in load, so values before load has an empty column
        // name.
        return {{m_column, asText(m_lines ? m_lines->toPlainText() : m_line->text()), QStringLiteral("情况说明")}};
    }

    void setReadOnly(bool readOnly) override
    {
        if (m_lines)
            m_lines->setReadOnly(readOnly);
        else
            m_line->setReadOnly(readOnly);
    }

private:
    bool m_severalLines;
    QString m_column;
    QPlainTextEdit *m_lines = nullptr;
    QLineEdit *m_line = nullptr;
    ByteLimitGuard *m_guard = nullptr;
};

} // namespace

// Each call makes a new field that the caller owns.
std::unique_ptr<ResultFields> noteField(bool severalLines) { return std::make_unique<NoteField>(severalLines); }

} // namespace tarvel
