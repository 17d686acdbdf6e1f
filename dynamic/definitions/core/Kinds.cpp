// The catalogue of the definition kinds.
#include "definitions/core/Kind.h"
#include "definitions/core/kinds/KindMakers.h"

#include <array>

namespace tarvel {

namespace kinds {

// Column and object names are read as Latin-1, label and caption as UTF-8 because they hold
// Chinese text; every other member keeps its default, so the field is stored, in the template,
// with no lookup.
FieldSpec field(const char *column, const char *objectName, const char *label, const char *caption, FieldType type,
                int maxBytes)
{
    FieldSpec f;
    f.column = QString::fromLatin1(column);
    f.objectName = QString::fromLatin1(objectName);
    f.label = QString::fromUtf8(label);
    f.caption = QString::fromUtf8(caption);
    f.type = type;
    f.maxBytes = maxBytes;
    return f;
}

const QStringList &cycleUnits()
{
    // Built once on first call and returned by reference, so every Choice field that uses it
    // shares this order; group00Row gives a new row the first entry, "天".
    static const QStringList units{QStringLiteral("天"), QStringLiteral("月"), QStringLiteral("年")};
    return units;
}

// The undo and mod tips are the same for every kind; only these seven texts vary between kinds.
QHash<QString, QString> windowTips(const char *edit, const char *cancel, const char *save, const char *add,
                                   const char *del, const char *saveas, const char *exit)
{
    return {{QStringLiteral("edit"), QString::fromUtf8(edit)},
            {QStringLiteral("cancel"), QString::fromUtf8(cancel)},
            {QStringLiteral("save"), QString::fromUtf8(save)},
            {QStringLiteral("undo"), QStringLiteral("取消上次保存之后的修改")},
            {QStringLiteral("add"), QString::fromUtf8(add)},
            {QStringLiteral("delete"), QString::fromUtf8(del)},
            {QStringLiteral("saveas"), QString::fromUtf8(saveas)},
            {QStringLiteral("mod"), QStringLiteral("对模板进行删除、改名、应用")},
            {QStringLiteral("exit"), QString::fromUtf8(exit)}};
}

// Like windowTips but for the several-machine window, whose template tip sits under "gain" rather
// than "mod".
QHash<QString, QString> multiTips(const char *save, const char *add, const char *del, const char *exit)
{
    return {{QStringLiteral("save"), QString::fromUtf8(save)},
            {QStringLiteral("undo"), QStringLiteral("取消上次保存之后的修改")},
            {QStringLiteral("add"), QString::fromUtf8(add)},
            {QStringLiteral("delete"), QString::fromUtf8(del)},
            {QStringLiteral("gain"), QStringLiteral("对模板进行删除、改名、应用")},
            {QStringLiteral("exit"), QString::fromUtf8(exit)}};
}

} // namespace kinds

const DefinitionKind &templateKind(KindId id)
{
    // Built once on first call and indexed by the enum's value, so the array order must match
    // KindId: By1, By2, Wh, Dj, Ztjc, Rh.
    static const std::array<DefinitionKind, 6> all{
        kinds::maintenance(KindId::By1), kinds::maintenance(KindId::By2), kinds::intactness(),
        kinds::checkpoints(KindId::Dj),  kinds::checkpoints(KindId::Ztjc), kinds::lubrication(),
    };
    return all.at(std::size_t(id));
}

std::optional<KindId> templateKindForTag(const QString &tag, const QString &level)
{
    // "form_bydy" serves both maintenance levels, so `level` picks the kind; any other tag is
    // compared with each remaining kind's lower-cased form name.
    if (tag == QLatin1String("form_bydy"))
        return maintenanceTemplateKind(level);
    for (KindId id : {KindId::Wh, KindId::Dj, KindId::Ztjc, KindId::Rh}) {
        if (tag == templateKind(id).tag())
            return id;
    }
    return std::nullopt;
}

QString maintenanceLevel(const QString &level)
{
    // Only the exact text "by2" gives by2; "BY2", an empty text or anything else gives "by1".
    return level == QLatin1String("by2") ? QStringLiteral("by2") : QStringLiteral("by1");
}

KindId maintenanceTemplateKind(const QString &level)
{
    return level == QLatin1String("by2") ? KindId::By2 : KindId::By1;
}

const DefinitionKind &maintenanceKind(const QString &level) { return templateKind(maintenanceTemplateKind(level)); }

} // namespace tarvel
