#pragma once
#include "session/SubMain.h"

#include <QWidget>

#include <array>

class QAction;
class QMenu;

namespace qorva::launcher {

class PictureBox;

// The launcher window: six picture buttons start the ledger, the dynamic management, the
// spare-parts program and the query, and open the administration or the help of a program
// area through the program-area menu. Closing it ends manage; the programs started go on.
class FormManage : public QWidget {
    Q_OBJECT
public:
    explicit FormManage(SubMain &app, QWidget *parent = nullptr);

    static inline const QString kTitle = QStringLiteral("QORVA 设备管理信息系统");

    QString program_folder;      // the folder of manage, ending in "/"
    int picture_menu_mode = 0;   // 0 administration, -1 help
    std::array<PictureBox *, 6> Picture1{};
    std::array<PictureBox *, 6> Picture2{};
    QMenu *menusort;
    QAction *menuGDZC;
    QAction *menuZTGL;
    QAction *menuBPBJ;

    void Picture1_MouseDown(int index, Qt::MouseButton button, const QPoint &globalPos);
    void Picture1_MouseUp(int index, Qt::MouseButton button);
    void menuGDZC_Click();
    void menuZTGL_Click();
    void menuBPBJ_Click();

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    void load();
    void chooseArea(const QString &area);
    void startPicture(int index);

    SubMain &m_app;
};

} // namespace qorva::launcher
