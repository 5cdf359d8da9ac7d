#include "desktop_applications.h"

#include <QDir>
#include <QDirIterator>
#include <QFileInfo>
#include <QMimeDatabase>
#include <QSet>

#include "key_file.h"
#include "xdg_dirs.h"

namespace {

const QString kDefaults = QStringLiteral("Default Applications");
const QString kAdded = QStringLiteral("Added Associations");
const QString kRemoved = QStringLiteral("Removed Associations");

QStringList ApplicationDirs()
{
    QStringList dirs;
    for (const QString& dir : XdgDataSearchPath())
        dirs.append(dir + QStringLiteral("/applications"));
    return dirs;
}

// In order of precedence: the user's configuration, the system's, then the lists kept
// with the data; in each folder a desktop's own list before the common one. Data folders
// may still hold the older defaults.list, which distributions keep shipping.
QList<KeyFile> MimeAppsLists()
{
    const QStringList configDirs = QStringList{XdgConfigHome()} + XdgConfigDirs();
    const QStringList dataDirs = ApplicationDirs();
    const QStringList desktops = XdgCurrentDesktops();
    QList<KeyFile> lists;
    for (const QString& dir : configDirs + dataDirs) {
        QStringList names;
        for (const QString& desktop : desktops)
            names.append(desktop + QStringLiteral("-mimeapps.list"));
        names.append(QStringLiteral("mimeapps.list"));
        if (dataDirs.contains(dir))
            names.append(QStringLiteral("defaults.list"));
        for (const QString& name : names) {
            KeyFile file;
            if (file.Load(dir + u'/' + name))
                lists.append(file);
        }
    }
    return lists;
}

// Whether `relative` names a file below its folder: no step of it is empty, "." or "..".
bool StaysBelow(const QString& relative)
{
    for (const QString& step : relative.split(u'/')) {
        if (step.isEmpty() || step == u"." || step == u"..")
            return false;
    }
    return true;
}

std::optional<DesktopEntry> FindApplication(const QString& id)
{
    // An id comes from a list any program may write; one with a '/' of its own, or whose
    // dashes read as a step out of the folder, names no application.
    if (id.contains(u'/'))
        return std::nullopt;
    for (const QString& dir : ApplicationDirs()) {
        // Ids stand for paths below the folder with '/' written as '-'.
        QStringList candidates{id};
        for (qsizetype dash = id.indexOf(u'-'); dash > 0; dash = id.indexOf(u'-', dash + 1))
            candidates.append(QString(id).replace(dash, 1, u'/'));
        for (const QString& relative : candidates) {
            const QString path = dir + u'/' + relative;
            if (!StaysBelow(relative) || !QFileInfo::exists(path))
                continue;
            DesktopEntry entry;
            // An id is taken by the first file found, even an unusable one that hides it.
            return ReadDesktopEntry(path, id, entry) ? std::optional(entry) : std::nullopt;
        }
    }
    return std::nullopt;
}

QStringList TypeAndParents(const QString& mimeType)
{
    static const QMimeDatabase database;
    QStringList types{mimeType};
    const QMimeType type = database.mimeTypeForName(mimeType);
    if (type.isValid()) {
        types[0] = type.name(); // aliases resolve to the canonical name
        types += type.allAncestors();
    }
    return types;
}

// The associated applications of one type, without the defaults: added associations,
// then every application declaring the type, minus removed associations.
QList<DesktopEntry> Associated(const QString& type, const QList<KeyFile>& lists, const QList<DesktopEntry>& installed)
{
    QSet<QString> removed;
    for (const KeyFile& list : lists)
        for (const QString& id : list.ListValue(kRemoved, type))
            removed.insert(id);

    QList<DesktopEntry> found;
    QSet<QString> seen;
    auto add = [&](const DesktopEntry& entry) {
        if (!removed.contains(entry.id) && !seen.contains(entry.id)) {
            seen.insert(entry.id);
            found.append(entry);
        }
    };
    for (const KeyFile& list : lists)
        for (const QString& id : list.ListValue(kAdded, type))
            if (const auto entry = FindApplication(id))
                add(*entry);
    for (const DesktopEntry& entry : installed)
        if (entry.mimeTypes.contains(type))
            add(entry);
    return found;
}

std::optional<DesktopEntry> DefaultOf(const QString& type, const QList<KeyFile>& lists)
{
    for (const KeyFile& list : lists)
        for (const QString& id : list.ListValue(kDefaults, type))
            if (const auto entry = FindApplication(id))
                return entry;
    return std::nullopt;
}

} // namespace

QList<DesktopEntry> InstalledApplications()
{
    QList<DesktopEntry> entries;
    QSet<QString> ids;
    for (const QString& dir : ApplicationDirs()) {
        QDirIterator files(dir, {QStringLiteral("*.desktop")}, QDir::Files, QDirIterator::Subdirectories);
        while (files.hasNext()) {
            const QString path = files.next();
            const QString id = path.mid(dir.size() + 1).replace(u'/', u'-');
            if (ids.contains(id))
                continue;
            ids.insert(id);
            DesktopEntry entry;
            if (ReadDesktopEntry(path, id, entry))
                entries.append(entry);
        }
    }
    return entries;
}

std::optional<DesktopEntry> DefaultApplicationFor(const QString& mimeType)
{
    const QList<KeyFile> lists = MimeAppsLists();
    QList<DesktopEntry> installed;
    bool scanned = false;
    for (const QString& type : TypeAndParents(mimeType)) {
        // Every type descends from the generic byte stream; a program that takes any
        // file may be offered for one, but must not become the default for all.
        if (type == u"application/octet-stream" && type != mimeType)
            continue;
        if (auto entry = DefaultOf(type, lists))
            return entry;
        if (!scanned) {
            installed = InstalledApplications();
            scanned = true;
        }
        const QList<DesktopEntry> associated = Associated(type, lists, installed);
        if (!associated.isEmpty())
            return associated.first();
    }
    return std::nullopt;
}

QList<DesktopEntry> ApplicationsFor(const QString& mimeType)
{
    const QList<KeyFile> lists = MimeAppsLists();
    const QList<DesktopEntry> installed = InstalledApplications();
    QList<DesktopEntry> found;
    QSet<QString> seen;
    auto add = [&](const DesktopEntry& entry) {
        if (!seen.contains(entry.id)) {
            seen.insert(entry.id);
            found.append(entry);
        }
    };
    if (const auto chosen = DefaultApplicationFor(mimeType))
        add(*chosen);
    for (const QString& type : TypeAndParents(mimeType))
        for (const DesktopEntry& entry : Associated(type, lists, installed))
            add(entry);
    return found;
}
