/*
 * Builds the backup and restore tab and drives BackupRules from it. load and showRecord fill the
 * last-backup labels and the path. The option buttons decide whether OK backs up or restores, and
 * they enable the source entry only for a restore. Browsing fills the source path and remembers
 * its file name in source_title, which restore passes on with the path. Each action builds a new
 * BackupRules over the same SubMain.
 */
#include "backup/BackupPage.h"

#include "backup/BackupRules.h"
#include "gui/BusyCursor.h"
#include "gui/FileDialogs.h"
#include "gui/MessageBox.h"
#include "system/DialogLook.h"

#include <QDir>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include <memory>

namespace qorva::launcher {

BackupPage::BackupPage(SubMain &app, QWidget *parent) : QWidget(parent), m_app(app)
{
    setObjectName(QStringLiteral("backupPage"));
    for (int i = 0; i < 2; ++i) {
        Label2[i] = new QLabel(this);
        Label2[i]->setObjectName(QStringLiteral("Label2(%1)").arg(i));
    }
    Text1 = new QPlainTextEdit(this);
    Text1->setObjectName(QStringLiteral("Text1"));
    // Text1 shows the path of the last backup. It is read-only, frameless and transparent, so it
    // reads like a label.
    Text1->setReadOnly(true);
    Text1->setFrameShape(QFrame::NoFrame);
    Text1->setFixedHeight(44);
    Text1->viewport()->setAutoFillBackground(false);
    Text1->setStyleSheet(QStringLiteral("QPlainTextEdit { color: blue; background: transparent; }"));
    Option1[0] = new QRadioButton(QStringLiteral("数据备份（把当前数据库备份到另外的磁盘中）"), this);
    Option1[1] = new QRadioButton(QStringLiteral("数据恢复（用前一次备份的数据库取代当前数据库）"), this);
    for (int i = 0; i < 2; ++i) {
        Option1[i]->setObjectName(QStringLiteral("Option1(%1)").arg(i));
        connect(Option1[i], &QRadioButton::clicked, this, &BackupPage::Option1_Click);
    }
    // setChecked does not emit clicked, so the enable state is applied by the call to
    // Option1_Click at the end of the constructor.
    Option1[0]->setChecked(true);
    Label1 = new QLabel(QStringLiteral("请输入源数据库文件路径："), this);
    Label1->setObjectName(QStringLiteral("Label1"));
    txtLiulan = new QLineEdit(this);
    txtLiulan->setObjectName(QStringLiteral("txtLiulan"));
    Cmdliulan = new QPushButton(QStringLiteral("浏览"), this);
    Cmdliulan->setObjectName(QStringLiteral("Cmdliulan"));
    // Without auto-default, pressing Enter in the path entry does not start the browse.
    Cmdliulan->setAutoDefault(false);
    auto *buttons = new QHBoxLayout;
    std::tie(cmdOK, cmdcancel) = look::addOkCancel(buttons, this, QStringLiteral("cmdOK"), QStringLiteral("cmdcancel"),
                                                   QStringLiteral("确定"), QStringLiteral("取消"));

    auto *last = new QHBoxLayout;
    last->addWidget(Label2[0]);
    last->addSpacing(16);
    last->addWidget(Label2[1]);
    last->addStretch();
    auto *source = new QHBoxLayout;
    source->addWidget(txtLiulan, 1);
    source->addWidget(Cmdliulan);
    auto *box = new QVBoxLayout(this);
    box->addLayout(last);
    box->addWidget(Text1);
    box->addWidget(Option1[0]);
    box->addWidget(Option1[1]);
    box->addWidget(Label1);
    box->addLayout(source);
    box->addStretch();
    box->addLayout(buttons);

    connect(Cmdliulan, &QPushButton::clicked, this, &BackupPage::Cmdliulan_Click);
    connect(cmdOK, &QPushButton::clicked, this, &BackupPage::cmdOK_Click);
    // Closes the enclosing window, not just this page.
    connect(cmdcancel, &QPushButton::clicked, this, [this] { window()->close(); });
    Option1_Click();
}

void BackupPage::load()
{
    // The fields are cleared first, so values from an earlier load do not stay when the probe or
    // the record fails.
    for (QLabel *l : Label2)
        l->clear();
    Text1->clear();
    if (DbError e = BackupRules(m_app).probeEquipment()) {
        msg::warning(this, systemErrorText(e));
        return;
    }
    showRecord();
}

void BackupPage::showRecord()
{
    DbError e;
    const BackupRules::Record r = BackupRules(m_app).record(&e);
    if (e) {
        msg::warning(this, systemErrorText(e));
        return;
    }
    // When there is no backup record, the labels and the path stay empty.
    if (!r.present)
        return;
    Label2[0]->setText(QStringLiteral("上次备份日期：") + r.date);
    Label2[1]->setText(QStringLiteral("版本号：") + r.version);
    Text1->setPlainText(r.path);
}

void BackupPage::Option1_Click()
{
    // The two options are exclusive, so "not backing up" means restoring. The source entry and its
    // browse button are used only then.
    const bool restoring = !Option1[0]->isChecked();
    txtLiulan->setEnabled(restoring);
    Cmdliulan->setEnabled(restoring);
}

void BackupPage::Cmdliulan_Click()
{
    const BackupRules rules(m_app);
    const QString path =
        filedlg::openFileName(this, QStringLiteral("打开"), {}, rules.openFilter(), BackupRules::kSourceIsDatabase);
    // An empty path means the dialog was cancelled, and the entry keeps its text.
    if (path.isEmpty())
        return;
    // An empty refusal means the file is accepted. On a refusal the entry and source_title are
    // left unchanged.
    if (const QString refusal = rules.checkBrowsed(path); !refusal.isEmpty()) {
        msg::warning(this, refusal);
        return;
    }
    txtLiulan->setText(QDir::toNativeSeparators(path));
    // source_title is set only here. A path typed by hand is restored with the title of the last
    // browsed file, or with an empty title.
    source_title = QFileInfo(path).fileName();
}

void BackupPage::cmdOK_Click()
{
    // When neither option is checked, OK does nothing.
    if (Option1[0]->isChecked())
        backup();
    else if (Option1[1]->isChecked())
        restore();
}

void BackupPage::backup()
{
    // The busy pointer shows while the files are copied, not while a target is chosen.
    auto busy = std::make_unique<BusyCursor>();
    // The cursor is dropped while the save dialog is open and restored afterwards, so it shows
    // only during the copy. busy is captured by reference so that the outer reset below ends
    // whichever cursor is current.
    const BackupRules::AskTarget ask = [this, &busy](const QString &defaultName, const QString &filter) {
        busy.reset();
        const QString target =
            filedlg::saveFileName(this, QStringLiteral("另存为"), QDir::home().filePath(defaultName), filter,
                                  filedlg::Overwrite::Ask, BackupRules::kTargetIsDatabase);
        busy = std::make_unique<BusyCursor>();
        return target;
    };
    const BackupRules::Result r = BackupRules(m_app).backup(ask);
    // The cursor is dropped before any message box appears.
    busy.reset();
    if (!r.message.isEmpty())
        msg::warning(this, r.message);
    // Any message is shown whatever the result's kind, but only a completed backup refreshes the
    // record.
    if (r.kind == BackupRules::Result::Kind::Done)
        showRecord();
}

void BackupPage::restore()
{
    BackupRules rules(m_app);
    // A refused source is reported, focus returns to the path entry, and nothing is restored.
    if (const QString refusal = rules.checkSource(txtLiulan->text()); !refusal.isEmpty()) {
        msg::warning(this, refusal);
        look::focusEntry(this, QStringLiteral("txtLiulan"));
        return;
    }
    // Both confirmations must be accepted; answering no to either one cancels the restore.
    if (!msg::askWarning(this, QStringLiteral("现在开始恢复吗？"))
        || !msg::askWarning(this, QStringLiteral("确实要进行该项操作吗？")))
        return;
    BackupRules::Result r;
    {
        // The cursor is scoped to the restore itself, so it is gone before the result message
        // appears.
        BusyCursor busy;
        r = rules.restore(QDir::fromNativeSeparators(txtLiulan->text()), source_title);
    }
    // The result's message is shown without checking its kind.
    msg::warning(this, r.message);
}

} // namespace qorva::launcher
