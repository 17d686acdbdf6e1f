#pragma once
#include "definitions/core/ItemEditor.h" // EditOutcome
#include "lubrication/core/Materials.h"

#include <QObject>
#include <QSqlDatabase>
#include <QStringList>

namespace tarvel {

// The eight entry fields of the material window, in the order of its form.
enum class MaterialField { Code, Name, Grade, Maker, Unit, Price, Supplier, Condition };
inline constexpr int kMaterialFields = 8;

// The editing of the lubricant materials without a window: the materials shown (every one but
// the no-material row, by code), the current one, the eight entry texts and the command states.
// Browse: the fields follow the current row. A change typed into a field (or a supplier chosen)
// makes a change pending: 保存 and 取消 on, 添加, 删除 and the grid off, until a save or an undo.
// 添加 types a new material (add mode, ib_save_add false).
class MaterialEditor : public QObject {
    Q_OBJECT
public:
    explicit MaterialEditor(const QSqlDatabase &db, QObject *parent = nullptr);

    // Opening: rows 1 and 2 when the table is empty, then the materials with the first current.
    // A failed creation leaves the list empty.
    qorva::DbError open();
    // retrieve_cldy: reads the materials again; `code` becomes current when given and found,
    // else the first.
    qorva::DbError reload(const QString &code = {});

    const QList<Material> &rows() const { return m_rows; }
    QStringList codes() const;
    int current() const { return m_current; }
    // The grid's row change: the fields take the row's values (no change counts).
    void setCurrent(int row);

    QString field(MaterialField f) const { return m_fields.value(int(f)); }
    const QStringList &fields() const { return m_fields; }
    // A change the user made; an unchanged text is no change. A field the user typed in (or chose a
    // supplier for) is the user's from then on, also when it ends at the text it showed.
    void userEdit(MaterialField f, const QString &text);

    bool saveAdd() const { return m_saveAdd; } // ib_save_add: true while the current row is edited
    bool pending() const { return m_pending; }
    bool canAddDelete() const { return !m_pending; }
    bool gridEnabled() const { return !m_pending; }

    void startAdd();
    // save_add: checks the code, writes the new material and makes it current.
    EditOutcome saveNew();
    // The save of the current row's change (Conflicted: see EditOutcome): only the fields the
    // user typed in are written (trimmed); a field left as shown keeps what the row holds, blanks
    // around a code or text included; afterwards the row shows what the file holds. A material another
    // program deleted or renumbered meanwhile is the row-gone failure: the change is dropped and
    // the rows are read again, so no later save repeats it.
    EditOutcome saveEdit();
    // What the current row held when it was read.
    qorva::RowSnapshot &currentSnapshot() { return m_read; }
    EditOutcome undo();
    // 删除 in two steps: the code rules (a refusal, or Done: ask the question), then the delete.
    EditOutcome checkDelete() const;
    EditOutcome deleteCurrent();

Q_SIGNALS:
    void fieldsFilled(); // the window puts fields() into its entries
    void stateChanged();
    void rowsLoaded();
    void currentChanged(int row);

private:
    // A price too large for its column; while `editing`, a price the user did not type in is not
    // checked.
    EditOutcome checkPrice(bool editing) const;
    void fill();
    void setPending(bool on);
    // After the current material turned out gone: `err`, with the rows read again.
    EditOutcome dropGone(const qorva::DbError &err);
    Material typed() const; // the fields as a material to write

    QSqlDatabase m_db;
    QList<Material> m_rows;
    int m_current = -1;
    qorva::RowSnapshot m_read; // of the current row
    QStringList m_fields;
    QList<bool> m_touched; // by field: the user typed in it since the fields were filled
    bool m_saveAdd = true;
    bool m_pending = false;
};

} // namespace tarvel
