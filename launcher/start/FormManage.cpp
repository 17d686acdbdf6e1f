/*
 * Builds the launcher window: a background picture, six picture buttons and the program-area menu.
 * Each button is a normal picture laid over a pressed picture in the same spot. A press swaps in
 * the pressed look and a release swaps it back; a release on pictures 0 to 3 then starts their
 * program. Pictures 4 and 5 pop up the menu in administration or help mode, and chooseArea acts on
 * that mode. load enables pictures and menu entries for the offered areas. Closing the window
 * clears the login and closes the user database.
 */
#include "start/FormManage.h"

#include "gui/FixedDialog.h"
#include "gui/BusyCursor.h"
#include "gui/Desktop.h"
#include "gui/MessageBox.h"
#include "gui/Modal.h"
#include "session/ProgramAreas.h"
#include "start/LaunchRules.h"
#include "start/PictureBox.h"
#include "system/DialogLook.h"
#include "system/FormOthers.h"
#include "system/FormSystem.h"

#include <QCloseEvent>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QMenu>

#include <memory>

namespace qorva::launcher {

FormManage::FormManage(SubMain &app, QWidget *parent)
    : QWidget(parent, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowMinimizeButtonHint
                          | Qt::WindowCloseButtonHint),
      m_app(app)
{
    setObjectName(QStringLiteral("FormManage"));
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(kTitle);
    const QPixmap background = look::picture(QStringLiteral("manage.png"));
    // Without the background picture the window falls back to a fixed 550 × 370.
    setFixedSize(background.isNull() ? QSize(550, 370) : background.size());
    auto *image = new QLabel(this);
    image->setPixmap(background);
    image->setGeometry(rect());

    // Two columns and three rows on the right half: 0 1 / 2 3 / 4 5.
    const QList<ProgramArea> &areas = programAreas();
    const QStringList tips{areas[0].launcherText, areas[1].launcherText, areas[2].launcherText,
                           QStringLiteral("综合查询"), QStringLiteral("系统管理"), QStringLiteral("帮助系统")};
    for (int i = 0; i < 6; ++i) {
        // Index 3, for example, lands in column 1, row 1, at (410, 136); index 5 lands at (410,
        // 245).
        const QPoint at(282 + (i % 2) * 128, 27 + (i / 2) * 109);
        // The pressed picture is made first, so the normal picture, made after it in the same
        // spot, is drawn above it.
        Picture2[i] = new PictureBox(look::picture(QStringLiteral("button%1_down.png").arg(i)), this);
        Picture2[i]->setObjectName(QStringLiteral("Picture2(%1)").arg(i));
        Picture2[i]->move(at);
        Picture1[i] = new PictureBox(look::picture(QStringLiteral("button%1.png").arg(i)), this);
        Picture1[i]->setObjectName(QStringLiteral("Picture1(%1)").arg(i));
        Picture1[i]->setToolTip(tips[i]);
        Picture1[i]->move(at);
        connect(Picture1[i], &PictureBox::pressed, this,
                [this, i](Qt::MouseButton b, const QPoint &pos) { Picture1_MouseDown(i, b, pos); });
        connect(Picture1[i], &PictureBox::released, this, [this, i](Qt::MouseButton b) { Picture1_MouseUp(i, b); });
        // The release is connected on both pictures because, after a press on pictures 0 to 3, the
        // normal picture is hidden and the pressed one holds the mouse.
        connect(Picture2[i], &PictureBox::released, this, [this, i](Qt::MouseButton b) { Picture1_MouseUp(i, b); });
    }

    menusort = new QMenu(QStringLiteral("sort"), this);
    menusort->setObjectName(QStringLiteral("menusort"));
    // The three entries follow the order of programAreas(), which load depends on when it enables
    // entries by index.
    menuGDZC = menusort->addAction(areas[0].launcherText, this, &FormManage::menuGDZC_Click);
    menuGDZC->setObjectName(areas[0].menuName);
    menuZTGL = menusort->addAction(areas[1].launcherText, this, &FormManage::menuZTGL_Click);
    menuZTGL->setObjectName(areas[1].menuName);
    menuBPBJ = menusort->addAction(areas[2].launcherText, this, &FormManage::menuBPBJ_Click);
    menuBPBJ->setObjectName(areas[2].menuName);

    load();
    gui::centreOnScreen(this);
}

void FormManage::load()
{
    // Only the normal pictures show at start.
    for (PictureBox *pressed : Picture2)
        pressed->hide();
    // The trailing slash lets startPicture put the folder and a program name together.
    program_folder = QDir(m_app.base).absolutePath();
    if (!program_folder.endsWith(QLatin1Char('/')))
        program_folder += QLatin1Char('/');

    DbError e;
    // Areas are offered once, here. After a query error the offer still rests on which program
    // files are present, and the warning comes after the widgets are set. Pictures 3 to 5 stay
    // enabled.
    const std::array<bool, 3> offered = offeredAreas(m_app, &e);
    const std::array<QAction *, 3> entries{menuGDZC, menuZTGL, menuBPBJ};
    for (int i = 0; i < 3; ++i) {
        Picture1[i]->setEnabled(offered[i]);
        entries[i]->setEnabled(offered[i]);
    }
    if (e)
        msg::warning(this, numberedErrorText(e));
}

void FormManage::Picture1_MouseDown(int index, Qt::MouseButton button, const QPoint &globalPos)
{
    // Pictures 0 to 3 take the pressed look on any button. Pictures 4 and 5 react only to the left
    // button, and only by opening the menu.
    if (index >= 0 && index <= 3) {
        Picture1[index]->hide();
        Picture2[index]->show();
        Picture2[index]->grabMouse(); // the release comes to the pressed look
    } else if ((index == 4 || index == 5) && button == Qt::LeftButton) {
        // Picture 4 opens the administration, picture 5 the help.
        picture_menu_mode = index == 4 ? 0 : -1;
        menusort->popup(globalPos);
    }
}

void FormManage::Picture1_MouseUp(int index, Qt::MouseButton)
{
    if (index < 0 || index > 5)
        return;
    // The mouse is released only when this picture holds it; for pictures 4 and 5 nothing holds
    // it.
    if (QWidget::mouseGrabber() == Picture2[index])
        Picture2[index]->releaseMouse();
    Picture1[index]->show();
    Picture2[index]->hide();
    // The program starts on any release, wherever the cursor is by then.
    if (index <= 3)
        startPicture(index);
}

// Starts the program of a picture when its file is there at this moment.
void FormManage::startPicture(int index)
{
    const QString path = program_folder + programOfPicture(index);
    // A missing program file is ignored without a message.
    if (!QFileInfo(path).isFile())
        return;
    if (!desktop::startDetached(path, {}, program_folder))
        msg::warning(this, QStringLiteral("程序\"%1\"不能启动！").arg(QDir::toNativeSeparators(path)));
}

void FormManage::menuGDZC_Click() { chooseArea(kAreaLedger); }
void FormManage::menuZTGL_Click() { chooseArea(kAreaDynamic); }
void FormManage::menuBPBJ_Click() { chooseArea(kAreaSpares); }

void FormManage::chooseArea(const QString &area)
{
    // In help mode the area's document opens, and a missing document is ignored silently. Disabled
    // menu entries mean help is offered only for offered areas.
    if (picture_menu_mode == -1) {
        const QString document = helpDocumentPath(m_app.base, area);
        if (!QFileInfo(document).isFile())
            return;
        BusyCursor busy;
        if (!desktop::openDocument(document))
            msg::warning(this, QStringLiteral("帮助文档\"%1\"不能打开！").arg(QDir::toNativeSeparators(document)));
        return;
    }
    // This must be set before the dialog is built, because FormOthers reads the user's rights for
    // current_subsystem in its constructor.
    m_app.current_subsystem = area;
    // "System" gets FormSystem; every other user gets FormOthers.
    gui::Modal<QDialog> window(isSystem(m_app.login_user_id) ? static_cast<QDialog *>(new FormSystem(m_app, this))
                                                             : new FormOthers(m_app, this));
    window->setWindowTitle(area + QStringLiteral(" - 系统设置"));
    window->exec();
}

void FormManage::closeEvent(QCloseEvent *event)
{
    // After the launcher closes, the login id is empty and the user database is closed.
    m_app.login_user_id.clear();
    m_app.user_database.close();
    QWidget::closeEvent(event);
}

} // namespace qorva::launcher
