#pragma once
#include "definitions/core/ItemNumbers.h"

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <optional>

namespace tarvel {

// The kinds of numbered definition items: first- and second-level maintenance items,
// intactness items, spot-inspection checkpoints, condition-monitoring points and lubrication
// points.
enum class KindId { By1, By2, Wh, Dj, Ztjc, Rh };

// What an entry field of a definition item holds and how it is typed, shown and stored.
enum class FieldType {
    Number,  // the item number: digits only, at most 4 characters, stored trimmed
    Text,    // free text, stored trimmed, never Null; optional byte limit
    Integer, // digits only; stored as the number its digits give, 0 when empty
    Real,    // digits and one decimal point; stored as a number, 0 when empty
    Choice,  // drop-down list of fixed entries (a cycle unit, "是"/"否"); a new item takes the first
    Date,    // date picker; stored "yyyy-MM-dd"
};

struct FieldSpec {
    QString column;     // column of the item table, the work list and the template rows
    QString objectName; // the entry control; empty for a field without an entry of its own
    QString label;      // label of the entry
    QString caption;    // grid caption (several-machine window, template manager); empty = not shown
    FieldType type = FieldType::Text;
    int maxBytes = 0;     // entry limit in code-page-936 bytes, 0 = none
    QStringList choices;  // the entries of a Choice field
    int decimals = -1;    // a Real field is stored and shown with this many places; -1 = as typed
    QVariant initial;     // an emptied field's value where the type's own does not serve (a key)
    QString lookup;       // a value looked up through the kind's join ("rh_cldy.clmc"): shown, never written
    bool inTemplate = true;          // a stored field the template rows carry
    bool requiredInTemplate = false; // a Null value stops a template save
    QString windowCaption;   // caption in the definition window's grid; empty = caption
    QString templateCaption; // caption in the template manager's grid; empty = caption (a looked-up
                             // field is shown there only with a caption of its own)
    QString button;    // a picture button beside the entry (the material chooser); empty = none
    QString malformed; // a Real or Integer text that is not a plain number (digits and at most one
                       // point) stops a save with this refusal; empty = its leading number is taken

    bool stored() const { return lookup.isEmpty(); }
};

// The texts of a definition window, its several-machine window and its template manager.
// Tooltips are keyed by the toolbar key ("edit", "save", ...).
struct WindowTexts {
    QString formName; // "Form_djdy"; in lower case it is the caller tag of the window's dialogs
    QString caption;
    QString heading;  // the label above the item grid
    QHash<QString, QString> tips;
    QString deleteMachines;  // question of "删除设备"
    QString severalMachines; // question of "修改" with two or more machines ticked
    QString nothingToSave;   // "另存" without an owner ("当前无保养项目！")
    QString noRowsToSave;    // "另存" with an empty grid, where the kind refuses it apart; empty = none
    QString closeQuestion;   // closing with an unsaved change
    QString templateQuestion; // asked before the several-machine window opens its template manager
};

struct ManagerTexts {
    QString formName; // "Form_bydy_mod"
    QString caption;
    QString rootText;
    QString askSeveral, askCurrent, askCategory, askWorkList;
    QString applyErrorPrefix; // shown before the error text of a failed apply; empty = none
    QString deleteError;      // plain box of a failed delete; empty = the error text as a warning
};

// One kind of definition item, described once: the table its owners' items live in, the work list
// of the several-machine window, the template tables, the fields in grid order (the number first),
// the number texts and the texts and names of its windows. Table and column names come only from
// these fixed descriptions.
struct DefinitionKind {
    KindId id = KindId::By1;
    QString key;             // "by1": prefix of the template tables by1_mbmc, by1_mbmx
    QString table;           // "by1_xmdy"
    QString workList;        // "by1_temp"
    QList<FieldSpec> fields; // fields.first() is the number
    QString lookupJoin;      // joined to every read of rows, %1 = the table read ("JOIN rh_cldy ON ...")
    QStringList ownerTables; // further rows of an owner that go with it (the intactness criteria)
    QString omitWhenZero;    // a template column written only when not 0 (the checkpoints' cycle)
    bool categories = false; // categories own items too (column nbbh)
    bool secondList = false; // the definition window's machines with items are its List2

    NumberTexts definitionTexts; // texts of the definition window
    NumberTexts workListTexts;   // texts of the several-machine window
    WindowTexts window;
    WindowTexts multi;
    ManagerTexts manager;

    // Tables and tags.
    QString templateHeader() const { return key + QStringLiteral("_mbmc"); }
    QString templateRows() const { return key + QStringLiteral("_mbmx"); }
    QString tag() const { return window.formName.toLower(); }                        // "form_djdy"
    QString tag(const char *suffix) const { return tag() + QLatin1String(suffix); } // "form_djdy_sb"

    // Columns.
    const QString &numberColumn() const { return fields.first().column; }
    int indexOf(const QString &column) const;
    QStringList columns() const;         // every field, in grid order
    QStringList storedColumns() const;   // the fields written to the item table and the work list
    QStringList templateColumns() const; // the stored fields the template rows carry
    QStringList windowCaptions() const;   // the definition window's grid captions
    QStringList templateCaptions() const; // the template manager's grid captions
    QList<int> templateFields() const;   // their indexes in `fields`

    // The select of rows for a grid: the row key, then every field (Null for a stored field the
    // source does not carry), with the lookup join. `filter` names the one value bound: the
    // machine (sbnm), the category (nbbh) or the template (mbbh); `ordered` sorts by the number.
    enum class Source { Items, WorkList, Template };
    enum class Filter { All, Machine, Category, Template, Nothing };
    QString rowsSelect(Source source, Filter filter, bool ordered = true) const;
    QString sourceTable(Source source) const;

    // A new owner's first row, in the order of storedColumns(): the group "00", empty texts,
    // numbers 0, the first choice, `todayIso`.
    QVariantList group00Row(const QString &todayIso) const;
};

// The descriptor of a kind.
const DefinitionKind &templateKind(KindId id);
// The kind the template-name dialog saves for a caller tag; `level` decides for "form_bydy".
// Any other tag gives nothing.
std::optional<KindId> templateKindForTag(const QString &tag, const QString &level);

// The two maintenance levels; they differ only in their tables. A level is "by1" or "by2"; any
// other text is taken as "by1".
QString maintenanceLevel(const QString &level);
KindId maintenanceTemplateKind(const QString &level);
const DefinitionKind &maintenanceKind(const QString &level);

} // namespace tarvel
