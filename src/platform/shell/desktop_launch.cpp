#include "desktop_launch.h"

#include <QFile>
#include <QMimeDatabase>
#include <QUrl>

#include <string>
#include <sys/stat.h>

#include "desktop_applications.h"
#include "platform/kernel/files.h"
#include "platform/kernel/host_path.h"

namespace {

const QString kTextType = QStringLiteral("text/plain");
const QString kFolderType = QStringLiteral("inode/directory");

bool IsUnc(std::u16string_view path)
{
    return path.starts_with(u"\\\\");
}

// What a program is given for one of our paths: the host path of a local item, an
// smb:// address for an item on a share (which has no host path of its own).
bool LaunchArgument(std::u16string_view path, QString& argument, std::string* hostPath = nullptr)
{
    if (IsUnc(path)) {
        const QString rest = QString::fromUtf16(path.data() + 2, static_cast<qsizetype>(path.size() - 2));
        const qsizetype slash = rest.indexOf(u'\\');
        QUrl url;
        url.setScheme(QStringLiteral("smb"));
        url.setHost(rest.left(slash));
        url.setPath(u'/' + (slash < 0 ? QString() : rest.mid(slash + 1)).replace(u'\\', u'/'));
        argument = url.toString(QUrl::FullyEncoded);
        return true;
    }
    std::string host;
    if (!ToHostPath(path, host))
        return false;
    argument = QFile::decodeName(QByteArray::fromStdString(host));
    if (hostPath)
        *hostPath = std::move(host);
    return true;
}

QString WorkingDirectory(std::u16string_view directory)
{
    std::string host;
    if (directory.empty() || IsUnc(directory) || !ToHostPath(directory, host))
        return {};
    return QFile::decodeName(QByteArray::fromStdString(host));
}

// The type by name first; a local regular file that its name does not type is looked
// at, so that README opens as text. Other kinds of item are never opened for reading.
QString MimeTypeOf(const QString& argument, const std::string& hostPath)
{
    static const QMimeDatabase database;
    QMimeType type = database.mimeTypeForFile(argument, QMimeDatabase::MatchExtension);
    struct stat status {};
    if (type.isDefault() && !hostPath.empty() && stat(hostPath.c_str(), &status) == 0 && S_ISREG(status.st_mode))
        type = database.mimeTypeForFile(argument, QMimeDatabase::MatchContent);
    return type.name();
}

LaunchResult OpenWithDefault(const QString& mimeType, const QStringList& files, const QString& directory)
{
    const auto application = DefaultApplicationFor(mimeType);
    if (!application)
        return {LaunchFailure::NoHandler, {}, {}};
    return LaunchApplication(*application, files, directory);
}

} // namespace

LaunchResult DescribeFileToOpen(std::u16string_view path, std::u16string_view folder, FileToOpen& file)
{
    const std::u16string item(path);
    const DWORD attributes = GetFileAttributesW(item.c_str());
    std::string hostPath;
    if (attributes == INVALID_FILE_ATTRIBUTES || !LaunchArgument(path, file.argument, &hostPath))
        return {LaunchFailure::NotFound, {}, {}};
    file.mimeType = attributes & FILE_ATTRIBUTE_DIRECTORY ? kFolderType : MimeTypeOf(file.argument, hostPath);
    file.workingDirectory = WorkingDirectory(folder);
    return {};
}

LaunchResult OpenDocument(std::u16string_view path, std::u16string_view folder)
{
    // Programs among the documents are not run: a file marked executable is no proof
    // that the user means to run it, so it goes through its type like any other.
    FileToOpen file;
    LaunchResult described = DescribeFileToOpen(path, folder, file);
    if (!described.Started())
        return described;
    return OpenWithDefault(file.mimeType, {file.argument}, file.workingDirectory);
}

LaunchResult OpenInTextEditor(std::u16string_view path, std::u16string_view folder)
{
    QString argument;
    if (!LaunchArgument(path, argument))
        return {LaunchFailure::NotFound, {}, {}};
    return OpenWithDefault(kTextType, {argument}, WorkingDirectory(folder));
}

LaunchResult OpenTerminalIn(std::u16string_view folder)
{
    const QString directory = WorkingDirectory(folder);
    if (directory.isEmpty())
        return {IsUnc(folder) ? LaunchFailure::NoLocalFolder : LaunchFailure::NotFound, {}, {}};
    const QString terminal = FindTerminal();
    if (terminal.isEmpty())
        return {LaunchFailure::NoTerminal, {}, {}};
    return StartDetached(terminal, {}, directory, ProgramName(terminal));
}

LaunchResult StartDiskUtility()
{
    const QString utility = FindDiskUtility();
    if (utility.isEmpty())
        return {LaunchFailure::NoDiskUtility, {}, {}};
    return StartDetached(utility, {}, {}, ProgramName(utility));
}

QString TextEditorName()
{
    const auto editor = DefaultApplicationFor(kTextType);
    return editor ? (editor->name.isEmpty() ? editor->id : editor->name) : QString();
}

QString TerminalName()
{
    const QString terminal = FindTerminal();
    return terminal.isEmpty() ? QString() : ProgramName(terminal);
}

bool DiskUtilityInstalled()
{
    return !FindDiskUtility().isEmpty();
}
