#include "shell_execute.h"

#include <QApplication>
#include <QFile>
#include <QMimeDatabase>
#include <QUrl>

#include <string>
#include <string_view>
#include <sys/stat.h>

#include "application_launch.h"
#include "desktop_applications.h"
#include "open_with_dialog.h"
#include "platform/base/name_compare.h"
#include "platform/kernel/errors.h"
#include "platform/kernel/files.h"
#include "platform/kernel/host_path.h"

namespace {

// The chooser's parameters start with this, in any case; the file's path follows.
constexpr std::u16string_view kOpenAsPrefix = u"shell32.dll,openas_rundll ";

// A null pointer becomes an empty view, so callers only ever need to test for emptiness.
std::u16string_view OrEmpty(LPCWSTR text)
{
    return text ? std::u16string_view(text) : std::u16string_view();
}

bool StartsWithFolded(std::u16string_view text, std::u16string_view prefix)
{
    return text.size() >= prefix.size() && EqualsFolded(text.substr(0, prefix.size()), prefix);
}

std::u16string_view Unquoted(std::u16string_view text)
{
    // Only quotes around the whole text are stripped: "a" "b" becomes a" "b, taken as a single
    // path.
    if (text.size() >= 2 && text.front() == u'"' && text.back() == u'"')
        return text.substr(1, text.size() - 2);
    return text;
}

bool IsUnc(std::u16string_view path)
{
    return path.starts_with(u"\\\\");
}

bool IsAbsolute(std::u16string_view path)
{
    // A drive-letter form such as "C:" counts as absolute, and so does any UNC path.
    return IsUnc(path) || (path.size() >= 2 && path[1] == u':');
}

std::u16string Resolve(std::u16string_view path, std::u16string_view directory)
{
    // Example: "a.txt" in the directory "C:\dir" gives "C:\dir\a.txt". A directory that already
    // ends in a backslash gets no second one.
    if (IsAbsolute(path) || directory.empty())
        return std::u16string(path);
    std::u16string joined(directory);
    if (joined.back() != u'\\')
        joined += u'\\';
    return joined + std::u16string(path);
}

// What a program is given for a Windows path: the host path of a local item, an smb://
// address for an item on a share (which has no host path of its own).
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
    // A path with no host counterpart fails here; callers then turn the last error into a result
    // code.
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
    // A share, or a folder with no host path, gives an empty string.
    if (directory.empty() || IsUnc(directory) || !ToHostPath(directory, host))
        return {};
    return QFile::decodeName(QByteArray::fromStdString(host));
}

std::intptr_t ResultOfLastError()
{
    // A missing path or an unreachable share gives SE_ERR_PNF, refused access gives
    // SE_ERR_ACCESSDENIED, and any other error gives SE_ERR_FNF.
    switch (GetLastError()) {
    case ERROR_PATH_NOT_FOUND:
    case ERROR_BAD_NETPATH:
    case ERROR_BAD_NET_NAME:
        return SE_ERR_PNF;
    case ERROR_ACCESS_DENIED:
    case ERROR_NETWORK_ACCESS_DENIED:
        return SE_ERR_ACCESSDENIED;
    default:
        return SE_ERR_FNF;
    }
}

// The type by name first; a local regular file that its name does not type is looked
// at, so that README opens as text. Other kinds of item are never opened for reading.
QString MimeTypeOf(const QString& argument, const std::string& hostPath)
{
    static const QMimeDatabase database;
    QMimeType type = database.mimeTypeForFile(argument, QMimeDatabase::MatchExtension);
    struct stat status {};
    // Content is read only when the extension gave the default type, there is a host path (so not
    // a share), and stat finds a regular file.
    if (type.isDefault() && !hostPath.empty() && stat(hostPath.c_str(), &status) == 0 && S_ISREG(status.st_mode))
        type = database.mimeTypeForFile(argument, QMimeDatabase::MatchContent);
    return type.name();
}

std::intptr_t OpenWithDefault(const QString& mimeType, const QStringList& files, const QString& directory)
{
    const auto application = DefaultApplicationFor(mimeType);
    // A type with no default application is reported as SE_ERR_NOASSOC, and a failed start as
    // SE_ERR_FNF.
    if (!application)
        return SE_ERR_NOASSOC;
    return LaunchApplication(*application, files, directory) ? kShellExecuteSuccess : SE_ERR_FNF;
}

// "notepad.exe" and "explorer.exe": the role's application with the path, if any.
std::intptr_t OpenInRole(const QString& mimeType, std::u16string_view parameters, std::u16string_view directory)
{
    QStringList files;
    const std::u16string_view path = Unquoted(parameters);
    // With no parameters, the role's application starts with no file; for example, explorer.exe
    // alone just starts the folder program.
    if (!path.empty()) {
        QString argument;
        if (!LaunchArgument(Resolve(path, directory), argument))
            return ResultOfLastError();
        files.append(argument);
    }
    return OpenWithDefault(mimeType, files, WorkingDirectory(directory));
}

std::intptr_t OpenTerminal(std::u16string_view directory)
{
    const QString folder = WorkingDirectory(directory);
    // If a directory was given but has no local host path, such as a share, the call fails rather
    // than opening the terminal in some other folder.
    if (!directory.empty() && folder.isEmpty())
        return SE_ERR_PNF;
    const QString terminal = FindTerminal();
    if (terminal.isEmpty())
        return SE_ERR_FNF;
    return StartDetached(terminal, {}, folder) ? kShellExecuteSuccess : SE_ERR_FNF;
}

std::intptr_t OpenDiskUtility()
{
    const QString utility = FindDiskUtility();
    if (utility.isEmpty())
        return SE_ERR_FNF;
    return StartDetached(utility, {}, {}) ? kShellExecuteSuccess : SE_ERR_FNF;
}

std::intptr_t ChooseProgram(std::u16string_view parameters, std::u16string_view directory)
{
    // Only the Open With form of rundll32 is handled; any other entry point is reported as not
    // found.
    if (!StartsWithFolded(parameters, kOpenAsPrefix))
        return SE_ERR_FNF;
    // Without a widget application no dialog can be shown, so the call returns 0.
    if (!qobject_cast<QApplication*>(QCoreApplication::instance()))
        return 0;
    // Example: shell32.dll,openas_rundll "C:\x.txt" gives the path C:\x.txt, resolved against the
    // directory when it is relative.
    const std::u16string path = Resolve(Unquoted(parameters.substr(kOpenAsPrefix.size())), directory);
    QString argument;
    std::string hostPath;
    if (!LaunchArgument(path, argument, &hostPath))
        return ResultOfLastError();
    COpenWithDlg dialog(argument, MimeTypeOf(argument, hostPath), WorkingDirectory(directory),
                        QApplication::activeWindow());
    dialog.exec();
    // Success is returned once the dialog closes, whether a program was started or the dialog was
    // cancelled.
    return kShellExecuteSuccess;
}

std::intptr_t OpenDocument(std::u16string_view file, std::u16string_view directory)
{
    const std::u16string path = Resolve(file, directory);
    // The attribute query both shows that the item exists and tells a folder from a file; on
    // failure, its last error becomes the result.
    const DWORD attributes = GetFileAttributesW(path.c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES)
        return ResultOfLastError();
    QString argument;
    std::string hostPath;
    if (!LaunchArgument(path, argument, &hostPath))
        return ResultOfLastError();
    // Programs among the documents are not run: a file marked executable is no proof
    // that the user means to run it, so it goes through its type like any other.
    const QString mimeType =
        attributes & FILE_ATTRIBUTE_DIRECTORY ? QStringLiteral("inode/directory") : MimeTypeOf(argument, hostPath);
    // A folder goes to the inode/directory default, the same application that explorer.exe opens.
    return OpenWithDefault(mimeType, {argument}, WorkingDirectory(directory));
}

} // namespace

std::intptr_t ShellExecuteW(HWND /*owner*/, LPCWSTR /*verb*/, LPCWSTR file, LPCWSTR parameters, LPCWSTR directory,
                            int /*show*/)
{
    const std::u16string_view name = OrEmpty(file);
    const std::u16string_view arguments = OrEmpty(parameters);
    const std::u16string_view folder = OrEmpty(directory);
    // An empty or null file name leaves nothing to open.
    if (name.empty())
        return SE_ERR_FNF;

    // Program names are compared ignoring case. Each known name maps to its desktop role, and
    // every other name, a program included, is opened as a document.
    if (EqualsFolded(name, u"notepad.exe"))
        return OpenInRole(QStringLiteral("text/plain"), arguments, folder);
    if (EqualsFolded(name, u"explorer.exe"))
        return OpenInRole(QStringLiteral("inode/directory"), arguments, folder);
    if (EqualsFolded(name, u"cmd.exe"))
        return OpenTerminal(folder);
    if (EqualsFolded(name, u"diskmgmt.msc"))
        return OpenDiskUtility();
    if (EqualsFolded(name, u"rundll32.exe"))
        return ChooseProgram(arguments, folder);
    return OpenDocument(name, folder);
}
