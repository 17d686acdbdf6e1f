#pragma once
#include "gui/ScopedScript.h"

#include <QList>
#include <QString>

class QWidget;

namespace qorva::filedlg {

// The common open, save and folder dialogs. They are the toolkit's own dialog, never the
// desktop's, and their lists judge files by their names only (gui/FileIcons.h): no file of the
// suite's data is opened while a program holds its database. A data file in use
// (files::isGuarded) is refused in the dialog itself, which stays open for another choice: with
// `refusal` when the window has a text of its own for it, else as a file to read with
// files::kDataFileNotRead, as a file to write with files::kDataFileRefused, before any question
// whether to replace it.
//
// While a Script is alive no dialog is shown: each call takes the next scripted name (an empty
// name means the user cancelled) and records its caption.
QString openFileName(QWidget *parent, const QString &caption, const QString &dir = {}, const QString &filter = {},
                     const QString &refusal = {});

// Whether the save dialog asks before an existing file is replaced, or leaves it to its caller.
enum class Overwrite { Ask, CallerAsks };
QString saveFileName(QWidget *parent, const QString &caption, const QString &dir = {}, const QString &filter = {},
                     Overwrite overwrite = Overwrite::Ask, const QString &refusal = {});
QString existingDirectory(QWidget *parent, const QString &caption, const QString &dir = {});

class Script : public ScopedScript<Script> {
public:
    Script &answer(const QString &path);

    struct Asked {
        QString kind; // "open", "save", "folder"
        QString caption;
        QString dir;
        QString filter;
    };
    const QList<Asked> &asked() const { return m_asked; }
    QString take(const Asked &a);

private:
    QList<QString> m_answers;
    QList<Asked> m_asked;
};

} // namespace qorva::filedlg
