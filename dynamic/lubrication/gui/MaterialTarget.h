#pragma once
#include <QString>

namespace tarvel {

class ItemFields;

// A window the material chooser (Form_rhcl_choose) writes its choice into: the lubrication point
// windows (tags "form_rhdy", "form_rhdy_define") and the result of one executed row
// ("form_rhss_qk").
class MaterialTarget {
public:
    virtual ~MaterialTarget() = default;
    virtual void materialChosen(qint64 clnm, const QString &name, const QString &grade, const QString &unit) = 0;
};

// The material of the point being edited in a definition window's entries: the key into the
// point, its name into Text_rhclnm and its grade into Text_clph (a change of the point).
void writePointMaterial(ItemFields *fields, qint64 clnm, const QString &name, const QString &grade);

} // namespace tarvel
