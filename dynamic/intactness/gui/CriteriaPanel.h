#pragma once
#include "intactness/core/OwnerCriteria.h"
#include "intactness/core/Verdict.h"

#include <QGroupBox>

class QCheckBox;
class QLabel;
class QLineEdit;

namespace tarvel {

// The not-intact criteria of the intactness definition window, as two sentences under the
// heading "不完好标准定义" in the frame "标准": Check1 "主项" [Text_zxs] "项不合格，或辅项"
// [Text_fxs] "项不合格，设备为不完好"; Check2 "主项" [Text_zxs1] "项不合格，或总分小于" [Text_fs]
// "分，设备为不完好". A sentence is enabled while its box is ticked. The boxes and fields take
// changes only while the panel is open (the window's edit state); the fields take digits only.
class CriteriaPanel : public QGroupBox {
    Q_OBJECT
public:
    explicit CriteriaPanel(QWidget *parent);

    // Shows a criteria row (or nothing) without counting a change.
    void showCriteria(const Criteria &c);
    void clearCriteria();
    // The criteria as the boxes hold them; an empty field counts as 0. A field that still shows
    // what showCriteria() put there gives the value shown (85.25 stays 85.25).
    Criteria criteria() const;
    // The first field the user changed whose number is too large for its column (numberFits),
    // focused; false when every such field fits.
    bool focusUnfitField() const;

    void setOpen(bool open);
    bool isOpen() const { return m_open; }
    // A field or box was changed while open, since the last showCriteria().
    bool changed() const { return m_changed; }
    // The fields typed in and the boxes clicked since the last showCriteria(): each is the user's
    // change even when it ends as it was shown.
    CriteriaTouched touched() const;

Q_SIGNALS:
    void edited();

private:
    void follow();
    void change();

    QCheckBox *Check1 = nullptr;
    QCheckBox *Check2 = nullptr;
    QLineEdit *m_fields[4] = {}; // Text_zxs, Text_fxs, Text_zxs1, Text_fs
    QString m_shownText[4];      // what showCriteria() put into them
    bool m_typed[4] = {};        // typed in since then
    bool m_clicked[2] = {};      // Check1, Check2 clicked since then
    Criteria m_shown;
    QLabel *m_labels[6] = {};    // Label_a1 .. Label_a3, Label_b1 .. Label_b3
    bool m_open = false;
    bool m_changed = false;
    bool m_showing = false;
};

} // namespace tarvel
