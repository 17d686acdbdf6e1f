#pragma once
#include "gui/ScopedScript.h"

#include <QList>
#include <QString>

class QWidget;

namespace qorva::filedlg {

// The common open, save and folder dialogs. While a Script is alive no dialog is shown: each call
// takes the next scripted name (an empty name means the user cancelled) and records its caption.
QString openFileName(QWidget *parent, const QString &caption, const QString &dir = {}, const QString &filter = {});
QString saveFileName(QWidget *parent, const QString &caption, const QString &dir = {}, const QString &filter = {});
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
