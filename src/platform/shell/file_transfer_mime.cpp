/*
 * Converts between a list of paths and the clipboard and drag formats. NewMimeDataOfFiles builds
 * one URI list and writes it to text/uri-list, and again to gnome-copied-files behind a "copy" or
 * "cut" line. It also adds the plain-text paths and, after a cut, the KDE cut flag.
 * FilesOfMimeData reads gnome-copied-files first. When that format is absent or unusable, it falls
 * back to text/uri-list, taking the cut state from the KDE flag. Both directions go through the
 * uri_list helpers.
 */
#include "file_transfer_mime.h"

#include <QByteArray>
#include <QMimeData>
#include <QString>

#include <string_view>

#include "uri_list.h"

namespace {

const QString kUriList = QStringLiteral("text/uri-list");
const QString kCopiedFiles = QStringLiteral("x-special/gnome-copied-files");
const QString kCutSelection = QStringLiteral("application/x-kde-cutselection");
const QString kPlainText = QStringLiteral("text/plain");

QByteArray Bytes(const std::string& text)
{
    return QByteArray(text.data(), static_cast<qsizetype>(text.size()));
}

std::string_view View(const QByteArray& bytes)
{
    return std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size()));
}

// "copy" or "cut" on the first line, then the URIs, one a line.
bool FromCopiedFiles(const QByteArray& bytes, TransferredFiles& files)
{
    std::string_view text = View(bytes);
    const std::size_t end = std::min(text.find('\n'), text.size());
    std::string_view action = text.substr(0, end);
    // Trailing CR and NUL bytes are trimmed, so an action line of "cut\r" or "cut\0" still
    // matches.
    while (!action.empty() && (action.back() == '\r' || action.back() == '\0'))
        action.remove_suffix(1);
    if (action != "copy" && action != "cut")
        return false;
    text.remove_prefix(std::min(end + 1, text.size()));
    files.cut = action == "cut";
    // A list naming no local file counts as failure, which lets the caller try text/uri-list
    // instead.
    return LocalPathsOfUriList(text, files.paths) && !files.paths.empty();
}

} // namespace

QMimeData* NewMimeDataOfFiles(const std::vector<std::u16string>& paths, bool cut)
{
    auto* data = new QMimeData;
    const std::string uriList = UriListOfPaths(paths);
    data->setData(kUriList, Bytes(uriList));
    std::string copied = cut ? "cut" : "copy";
    for (std::string_view rest = uriList; !rest.empty();) {
        const std::size_t end = rest.find("\r\n");
        copied += '\n';
        copied += rest.substr(0, end);
        rest.remove_prefix(end + 2);
    }
    data->setData(kCopiedFiles, Bytes(copied));
    data->setData(kPlainText, Bytes(PlainTextOfPaths(paths)));
    if (cut)
        data->setData(kCutSelection, QByteArrayLiteral("1"));
    return data;
}

bool FilesOfMimeData(const QMimeData& data, TransferredFiles& files)
{
    files = TransferredFiles{};
    const QStringList formats = data.formats();
    if (formats.contains(kCopiedFiles) && FromCopiedFiles(data.data(kCopiedFiles), files))
        return true;
    // Cleared again because a failed gnome-copied-files read may have left paths or the cut flag
    // set.
    files = TransferredFiles{};
    if (!formats.contains(kUriList) || !LocalPathsOfUriList(View(data.data(kUriList)), files.paths) ||
        files.paths.empty())
        return false;
    files.cut = formats.contains(kCutSelection) && data.data(kCutSelection).startsWith('1');
    return true;
}
