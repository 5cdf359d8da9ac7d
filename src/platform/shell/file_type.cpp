/*
 * Gives each listed item a type name and an icon index without reading file contents.
 * FileTypeOfName decides by the form of the path first (server, share root, drive root), then by
 * the directory attribute. Otherwise it types the last name component by its extension through
 * Qt's MIME database. Every result except a shortcut goes through Make, which shortens the name
 * and turns the icon sources into an index.
 */
#include "file_type.h"

#include <QCoreApplication>
#include <QMimeDatabase>

#include "icon_registry.h"
#include "mime_comment.h"
#include "platform/base/name_compare.h"
#include "platform/base/path_forms.h"
#include "platform/kernel/volumes.h"

namespace {

// The shell's answers are at most 79 characters with the terminator in 80.
constexpr qsizetype kMaxTypeName = 79;

// Keeps only the first kMaxTypeName characters, so an 85-character type name is cut to 79.
FileType Make(const QString& typeName, const IconSource& icon)
{
    return {typeName.left(kMaxTypeName), IconIndexFor(icon)};
}

FileType DriveType(std::u16string_view path)
{
    // GetDriveTypeW takes a root with a trailing backslash, so one is built from the drive letter:
    // "D:\dir" gives "D:\". This function is only called after IsDriveRootPath has matched.
    const std::u16string root{path[0], u':', u'\\'};
    switch (GetDriveTypeW(root.c_str())) {
    case DRIVE_REMOVABLE:
        return Make(
            QCoreApplication::translate("Texts", "Removable Disk"),
            {QStringLiteral("drive-removable-media"), QStringLiteral("drive-harddisk"), QStyle::SP_DriveFDIcon});
    case DRIVE_REMOTE:
        return Make(QCoreApplication::translate("Texts", "Network Drive"),
                    {QStringLiteral("folder-remote"), QStringLiteral("network-server"), QStyle::SP_DriveNetIcon});
    case DRIVE_CDROM:
        return Make(QStringLiteral("CD Drive"),
                    {QStringLiteral("drive-optical"), QStringLiteral("media-optical"), QStyle::SP_DriveCDIcon});
    case DRIVE_RAMDISK:
        return Make(QStringLiteral("RAM Disk"), {QStringLiteral("drive-harddisk"), QString(), QStyle::SP_DriveHDIcon});
    // Fixed disks fall here, and so does any other value GetDriveTypeW returns, including an
    // unknown type or a missing root.
    default:
        return Make(QCoreApplication::translate("Texts", "Local Disk"),
                    {QStringLiteral("drive-harddisk"), QString(), QStyle::SP_DriveHDIcon});
    }
}

FileType FolderType()
{
    return Make(QCoreApplication::translate("Texts", "Folder"),
                {QStringLiteral("folder"), QStringLiteral("inode-directory"), QStyle::SP_DirIcon});
}

FileType NamedFileType(std::u16string_view name)
{
    // The last dot starts the extension: "a.tar.gz" gives "gz", "notes" has none, and "file." has
    // an empty one.
    const auto dot = name.rfind(u'.');
    const std::u16string_view extension =
        dot == std::u16string_view::npos ? std::u16string_view{} : name.substr(dot + 1);

    // Programs share one generic type and icon: their own icons would mean reading each
    // file, and a program from the other system is not something this one can run.
    if (EqualsFolded(extension, u"exe"))
        return Make(QCoreApplication::translate("Texts", "Application"),
                    {QStringLiteral("application-x-executable"), QString(), QStyle::SP_FileIcon});
    // Shortcuts bypass Make: the name is kept whole, and the icon is the shared shortcut-arrow
    // index.
    if (EqualsFolded(extension, u"lnk"))
        return {QCoreApplication::translate("Texts", "Shortcut"), ShortcutArrowIconIndex()};

    static const QMimeDatabase database;
    const QString qname = QString::fromUtf16(name.data(), static_cast<qsizetype>(name.size()));
    const QMimeType type = database.mimeTypeForFile(qname, QMimeDatabase::MatchExtension);
    // With no match by extension, the name is built from the extension itself: "data.qqq" becomes
    // "QQQ File", while "notes" or "file." becomes "File".
    if (!type.isValid() || type.isDefault()) {
        const IconSource unknown{QStringLiteral("application-octet-stream"), QStringLiteral("text-x-generic"),
                                 QStyle::SP_FileIcon};
        if (dot == std::u16string_view::npos || extension.empty())
            return Make(QCoreApplication::translate("Texts", "File"), unknown);
        return Make(QString::fromUtf16(extension.data(), static_cast<qsizetype>(extension.size())).toUpper() +
                        QStringLiteral(" File"),
                    unknown);
    }
    // The name comes from EnglishMimeComment, and the icons from the type's own icon name and then
    // its generic icon name.
    return Make(EnglishMimeComment(type), {type.iconName(), type.genericIconName(), QStyle::SP_FileIcon});
}

} // namespace

int ShortcutArrowIconIndex()
{
    IconSource arrow;
    arrow.shortcutArrow = true;
    return IconIndexFor(arrow);
}

FileType FileTypeOfName(std::u16string_view path, DWORD attributes)
{
    // The network forms are tested before the drive root and the attributes, so a server or a
    // share root is named as such whatever its attributes say.
    if (IsServerPath(path))
        return Make(QCoreApplication::translate("Texts", "Server"),
                    {QStringLiteral("network-server"), QStringLiteral("computer"), QStyle::SP_DriveNetIcon});
    if (IsShareRootPath(path))
        return Make(QCoreApplication::translate("Texts", "Network Share"),
                    {QStringLiteral("folder-remote"), QStringLiteral("folder"), QStyle::SP_DriveNetIcon});
    if (IsDriveRootPath(path))
        return DriveType(path);
    if (attributes & FILE_ATTRIBUTE_DIRECTORY)
        return FolderType();
    // Only the last component is typed, so in "C:\v1.2\readme" the dot in the folder name is not
    // taken as an extension.
    const auto slash = path.rfind(u'\\');
    return NamedFileType(slash == std::u16string_view::npos ? path : path.substr(slash + 1));
}
