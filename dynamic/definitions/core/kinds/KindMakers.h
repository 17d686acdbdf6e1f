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

} // namespace tarvel::kinds
