#include "gui/FileDialogs.h"

#include "core/FileGuard.h"
#include "gui/FileIcons.h"
#include "gui/MessageBox.h"
#include "gui/Modal.h"

#include <QFileDialog>
#include <QFileInfo>

#include <algorithm>

namespace qorva::filedlg {

namespace {

enum class Kind { Open, Save, Folder };

// The folder a dialog starts in: `dir` itself, or the folder of the file it names.
QString folderOf(const QString &dir)
{
    const QFileInfo named(dir);
    return dir.isEmpty() || named.isDir() ? dir : named.absolutePath();
}

class FileDialog : public QFileDialog {
public:
    FileDialog(QWidget *parent, Kind kind, const QString &caption, const QString &dir, const QString &filter,
               const QString &refusal = {})
        : QFileDialog(parent, caption, folderOf(dir), filter), m_kind(kind), m_refusal(refusal)
    {
        // The widgets and their model come with this option; the model's first findings reach it
        // through the event loop, so the provider below judges every file it lists. A file named
        // is chosen only then: the model looks at a file chosen at once, with the provider it has.
        setOption(DontUseNativeDialog);
        setIconProvider(gui::fileNameIcons());
        if (const QFileInfo named(dir); !dir.isEmpty() && !named.isDir())
            selectFile(named.fileName());
        switch (kind) {
        case Kind::Open:
            setFileMode(ExistingFile);
            break;
        case Kind::Save:
            setAcceptMode(AcceptSave);
            setFileMode(AnyFile);
            break;
        case Kind::Folder:
            setFileMode(Directory);
            setOption(ShowDirsOnly);
            break;
        }
    }

    void accept() override
    {
        if (m_kind != Kind::Folder) {
            const QStringList chosen = selectedFiles();
            if (std::any_of(chosen.cbegin(), chosen.cend(), [](const QString &f) { return files::isGuarded(f); })) {
                const QString own = m_kind == Kind::Save ? files::kDataFileRefused : files::kDataFileNotRead;
                msg::warning(this, m_refusal.isEmpty() ? own : m_refusal);
                return;
            }
        }
        QFileDialog::accept();
    }

private:
    Kind m_kind;
    QString m_refusal;
};

QString run(FileDialog *made)
{
    gui::Modal dialog(made);
    if (dialog->exec() != QDialog::Accepted)
        return {};
    return dialog->selectedFiles().value(0);
}

} // namespace

Script &Script::answer(const QString &path)
{
    m_answers.append(path);
    return *this;
}

QString Script::take(const Asked &a)
{
    m_asked.append(a);
    return m_answers.isEmpty() ? QString() : m_answers.takeFirst();
}

QString openFileName(QWidget *parent, const QString &caption, const QString &dir, const QString &filter,
                     const QString &refusal)
{
    if (Script *s = Script::active())
        return s->take({QStringLiteral("open"), caption, dir, filter});
    return run(new FileDialog(parent, Kind::Open, caption, dir, filter, refusal));
}

QString saveFileName(QWidget *parent, const QString &caption, const QString &dir, const QString &filter,
                     Overwrite overwrite, const QString &refusal)
{
    if (Script *s = Script::active())
        return s->take({QStringLiteral("save"), caption, dir, filter});
    auto *dialog = new FileDialog(parent, Kind::Save, caption, dir, filter, refusal);
    dialog->setOption(QFileDialog::DontConfirmOverwrite, overwrite == Overwrite::CallerAsks);
    return run(dialog);
}

QString existingDirectory(QWidget *parent, const QString &caption, const QString &dir)
{
    if (Script *s = Script::active())
        return s->take({QStringLiteral("folder"), caption, dir, {}});
    return run(new FileDialog(parent, Kind::Folder, caption, dir, {}));
}

} // namespace qorva::filedlg
