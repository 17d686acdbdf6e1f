#pragma once
#include "definitions/core/Kind.h"

// The descriptors of the kinds, one maker per care area, put together by the catalogue
// (Kinds.cpp). Each care area keeps the data of its kinds in its own file here.
namespace tarvel::kinds {

DefinitionKind maintenance(KindId id); // By1, By2
DefinitionKind checkpoints(KindId id); // Dj, Ztjc
DefinitionKind lubrication();          // Rh
DefinitionKind intactness();           // Wh

// A field with an entry of its own.
FieldSpec field(const char *column, const char *objectName, const char *label, const char *caption,
                FieldType type = FieldType::Text, int maxBytes = 0);

// The cycle units of the periodic checks.
const QStringList &cycleUnits();

// The tooltips of a definition window's and of a several-machine window's toolbar; those of
// "取消" and "模板" read the same in every kind.
QHash<QString, QString> windowTips(const char *edit, const char *cancel, const char *save, const char *add,
                                   const char *del, const char *saveas, const char *exit);
QHash<QString, QString> multiTips(const char *save, const char *add, const char *del, const char *exit);

} // namespace tarvel::kinds
