#include "gui/FileIcons.h"

#include <QFileIconProvider>
#include <QFileInfo>
#include <QMimeDatabase>

namespace qorva::gui {

namespace {

class FileNameIcons : public QFileIconProvider {
public:
    using QFileIconProvider::icon;

    QIcon icon(const QFileInfo &info) const override
    {
        // Folders and other entries that are no plain file: the style's icons, nothing is read.
        if (!info.isFile())
            return QFileIconProvider::icon(info.isDir() ? Folder : File);
        const QMimeType type = typeOf(info);
        QIcon themed = QIcon::fromTheme(type.iconName());
        if (themed.isNull())
            themed = QIcon::fromTheme(type.genericIconName());
        return themed.isNull() ? QFileIconProvider::icon(File) : themed;
    }

    QString type(const QFileInfo &info) const override
    {
        if (!info.isFile())
            return QFileIconProvider::type(info); // drive, folder, link: told without reading
        const QMimeType type = typeOf(info);
        return type.comment().isEmpty() ? type.name() : type.comment();
    }

private:
    // By the name alone (and what the file system says of the entry): the file is not opened.
    QMimeType typeOf(const QFileInfo &info) const { return m_types.mimeTypeForFile(info, QMimeDatabase::MatchExtension); }

    QMimeDatabase m_types;
};

} // namespace

QAbstractFileIconProvider *fileNameIcons()
{
    // Never destroyed: models and dialogs may use it up to the program's last moment.
    static FileNameIcons *const icons = new FileNameIcons;
    return icons;
}

} // namespace qorva::gui
