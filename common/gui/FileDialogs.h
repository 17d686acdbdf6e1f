#pragma once
#include <QList>
#include <QString>

class QWidget;

namespace qorva::filedlg {

// The common open, save and folder dialogs. While a Script is alive no dialog is shown: each call
// takes the next scripted name (an empty name means the user cancelled) and records its caption.
QString openFileName(QWidget *parent, const QString &caption, const QString &dir = {}, const QString &filter = {});
QString saveFileName(QWidget *parent, const QString &caption, const QString &dir = {}, const QString &filter = {});
QString existingDirectory(QWidget *parent, const QString &caption, const QString &dir = {});

class Script {
public:
    Script();
    ~Script();
    Script(const Script &) = delete;
    Script &operator=(const Script &) = delete;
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
    Script *m_outer = nullptr;
};

} // namespace qorva::filedlg
