#include "gui/FileDialogs.h"

#include <QFileDialog>

namespace qorva::filedlg {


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

QString openFileName(QWidget *parent, const QString &caption, const QString &dir, const QString &filter)
{
    if (Script *s = Script::active())
        return s->take({QStringLiteral("open"), caption, dir, filter});
    return QFileDialog::getOpenFileName(parent, caption, dir, filter);
}

QString saveFileName(QWidget *parent, const QString &caption, const QString &dir, const QString &filter)
{
    if (Script *s = Script::active())
        return s->take({QStringLiteral("save"), caption, dir, filter});
    return QFileDialog::getSaveFileName(parent, caption, dir, filter);
}

QString existingDirectory(QWidget *parent, const QString &caption, const QString &dir)
{
    if (Script *s = Script::active())
        return s->take({QStringLiteral("folder"), caption, dir, {}});
    return QFileDialog::getExistingDirectory(parent, caption, dir);
}

} // namespace qorva::filedlg
