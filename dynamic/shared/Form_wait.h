#pragma once
#include "gui/BusyCursor.h"

#include <QWidget>

namespace tarvel {

// "正在检索数据，请稍候...": the small box a definition window shows while it loads its lists.
class Form_wait : public QWidget {
    Q_OBJECT
public:
    Form_wait();
};

// The wait box as every definition window shows it while it loads: shown at once and painted,
// brought to the top of the window order (all windows but the maintenance definition window),
// with the hourglass; both go when the object goes.
class WaitBox {
public:
    explicit WaitBox(bool bringToTop = true);
    ~WaitBox();
    WaitBox(const WaitBox &) = delete;
    WaitBox &operator=(const WaitBox &) = delete;

    Form_wait *box() const { return m_box; }

private:
    Form_wait *m_box;
    qorva::BusyCursor m_busy;
};

} // namespace tarvel
