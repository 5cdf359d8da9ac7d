#include "smb_backend.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <future>

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <sys/time.h>

#include "platform/base/path_forms.h"
#include "platform/kernel/file_time.h"
#include "platform/kernel/host_copy.h"
#include "platform/kernel/host_path.h"
#include "smb_access.h"
#include "smb_dnssd.h"
#include "smb_file.h"
#include "smb_names.h"
#include "smb_wsd.h"

namespace {

constexpr DWORD dosAttributes = FILE_ATTRIBUTE_READONLY | FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM |
                                FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_ARCHIVE;

// \\server\share or \\server\share\ (or less): nothing to ask the server about.
bool IsShareRootOrAbove(std::u16string_view path)
{
    path = WithoutTrailingBackslashes(path);
    std::size_t separators = 0;
    for (const char16_t c : path.substr(2))
        separators += c == u'\\';
    return separators <= 1;
}

std::u16string_view NameOf(std::u16string_view path)
{
    path = WithoutTrailingBackslashes(path);
    return path.substr(path.find_last_of(u'\\') + 1);
}

// Names beginning with "." are hidden, as on local drives, whatever the server says.
DWORD Attributes(DWORD fromServer, std::u16string_view name)
{
    DWORD attributes = fromServer & dosAttributes;
    if (!name.empty() && name[0] == u'.')
        attributes |= FILE_ATTRIBUTE_HIDDEN;
    return attributes ? attributes : FILE_ATTRIBUTE_NORMAL;
}

FILETIME FileTimeOf(const timespec& time)
{
    return FileTimeFromUnix(time.tv_sec, time.tv_nsec);
}

NetEntry EntryOf(const libsmb_file_info& info)
{
    NetEntry entry;
    entry.name = DecodeHostName(info.name);
    entry.attributes = Attributes(info.attrs, entry.name);
    entry.size = (info.attrs & FILE_ATTRIBUTE_DIRECTORY) ? 0 : info.size;
    entry.lastWriteTime = FileTimeOf(info.mtime_ts);
    entry.lastAccessTime = FileTimeOf(info.atime_ts);
    entry.creationTime = info.btime_ts.tv_sec != 0 ? FileTimeOf(info.btime_ts) : entry.lastWriteTime;
    return entry;
}

// libsmbclient folds the DOS attributes into the mode bits: write permission is the
// absence of read-only, and for files the execute bits carry archive, system and hidden.
NetEntry EntryOf(std::u16string_view name, const struct stat& item)
{
    NetEntry entry;
    entry.name = std::u16string(name);
    DWORD attributes = 0;
    if (S_ISDIR(item.st_mode)) {
        attributes |= FILE_ATTRIBUTE_DIRECTORY;
    } else {
        attributes |= (item.st_mode & S_IXUSR) ? FILE_ATTRIBUTE_ARCHIVE : 0;
        attributes |= (item.st_mode & S_IXGRP) ? FILE_ATTRIBUTE_SYSTEM : 0;
        attributes |= (item.st_mode & S_IXOTH) ? FILE_ATTRIBUTE_HIDDEN : 0;
        entry.size = static_cast<ULONGLONG>(item.st_size);
    }
    if (!(item.st_mode & S_IWUSR))
        attributes |= FILE_ATTRIBUTE_READONLY;
    entry.attributes = Attributes(attributes, name);
    entry.lastWriteTime = FileTimeOf(item.st_mtim);
    entry.lastAccessTime = FileTimeOf(item.st_atim);
    entry.creationTime = FileTimeOf(item.st_ctim);
    return entry;
}

int StatItem(SMBCCTX* context, const std::string& url, struct stat& item)
{
    return smbc_getFunctionStat(context)(context, url.c_str(), &item) == 0 ? 0 : errno;
}

int OpenFlags(DWORD access, DWORD disposition)
{
    int flags = O_RDONLY;
    if ((access & GENERIC_WRITE) && (access & GENERIC_READ))
        flags = O_RDWR;
    else if (access & GENERIC_WRITE)
        flags = O_WRONLY;
    switch (disposition) {
    case CREATE_NEW:
        return flags | O_CREAT | O_EXCL;
    case CREATE_ALWAYS:
        return flags | O_CREAT | O_TRUNC;
    case OPEN_ALWAYS:
        return flags | O_CREAT;
    case TRUNCATE_EXISTING:
        return flags | O_TRUNC;
    default:
        return flags;
    }
}

bool SameShare(std::u16string_view a, std::u16string_view b)
{
    auto root = [](std::u16string_view path) {
        const std::size_t server = path.find(u'\\', 2);
        return path.substr(0, server == std::u16string_view::npos ? path.size() : path.find(u'\\', server + 1));
    };
    return root(a) == root(b);
}

// The workgroups the browse service announces, then their servers. A network without
// one (or a client that cannot browse over SMB2 and later) simply announces nothing.
std::vector<std::string> BrowseEntries(SMBCCTX* context, const std::string& url, unsigned int type)
{
    std::vector<std::string> names;
    SMBCFILE* folder = smbc_getFunctionOpendir(context)(context, url.c_str());
    if (!folder)
        return names;
    while (const smbc_dirent* entry = smbc_getFunctionReaddir(context)(context, folder)) {
        if (entry->smbc_type == type && IsOneNetName(entry->name))
            names.emplace_back(entry->name);
    }
    smbc_getFunctionClosedir(context)(context, folder);
    return names;
}

DWORD ShareType(const smbc_dirent& entry)
{
    DWORD type;
    switch (entry.smbc_type) {
    case SMBC_FILE_SHARE:
        type = STYPE_DISKTREE;
        break;
    case SMBC_PRINTER_SHARE:
        type = STYPE_PRINTQ;
        break;
    case SMBC_COMMS_SHARE:
        type = STYPE_DEVICE;
        break;
    default:
        type = STYPE_IPC;
        break;
    }
    const std::string_view name(entry.name);
    if (!name.empty() && name.back() == '$')
        type |= STYPE_SPECIAL;
    return type;
}

} // namespace

DWORD SmbBackend::ListFolder(std::u16string_view folder, std::vector<NetEntry>& entries)
{
    const std::string url = SmbUrl(folder);
    std::vector<NetEntry> found;
    const DWORD error = CallServer(folder, SmbMissing::path, [&](SMBCCTX* context) {
        found.clear();
        SMBCFILE* handle = smbc_getFunctionOpendir(context)(context, url.c_str());
        if (!handle)
            return errno;
        // The whole folder arrives with the opening; each entry brings its attributes,
        // size and times, so nothing is asked per item.
        while (const libsmb_file_info* info = smbc_getFunctionReaddirPlus(context)(context, handle)) {
            if (IsOneNetName(info->name))
                found.push_back(EntryOf(*info));
        }
        smbc_getFunctionClosedir(context)(context, handle);
        return 0;
    });
    if (error == ERROR_SUCCESS)
        entries = std::move(found);
    return error;
}

DWORD SmbBackend::GetEntry(std::u16string_view path, NetEntry& entry)
{
    if (IsShareRootOrAbove(path)) {
        entry = NetEntry{};
        entry.name = std::u16string(NameOf(path));
        entry.attributes = FILE_ATTRIBUTE_DIRECTORY;
        return ERROR_SUCCESS;
    }
    const std::string url = SmbUrl(path);
    struct stat item {};
    const DWORD error =
        CallServer(path, SmbMissing::file, [&](SMBCCTX* context) { return StatItem(context, url, item); });
    if (error == ERROR_SUCCESS)
        entry = EntryOf(NameOf(path), item);
    return error;
}

DWORD SmbBackend::SetReadOnly(std::u16string_view path, bool readOnly)
{
    const std::string url = SmbUrl(path);
    return CallServer(path, SmbMissing::file, [&](SMBCCTX* context) {
        static constexpr char mode[] = "system.dos_attr.mode";
        char value[32] = {};
        if (smbc_getFunctionGetxattr(context)(context, url.c_str(), mode, value, sizeof value - 1) < 0)
            return errno;
        unsigned long attributes = std::strtoul(value, nullptr, 0);
        attributes = readOnly ? attributes | FILE_ATTRIBUTE_READONLY : attributes & ~FILE_ATTRIBUTE_READONLY;
        std::snprintf(value, sizeof value, "0x%lx", attributes);
        return smbc_getFunctionSetxattr(context)(context, url.c_str(), mode, value, std::strlen(value), 0) == 0 ? 0
                                                                                                                : errno;
    });
}

DWORD SmbBackend::CreateFolder(std::u16string_view path)
{
    const std::string url = SmbUrl(path);
    return CallServer(path, SmbMissing::path, [&](SMBCCTX* context) {
        return smbc_getFunctionMkdir(context)(context, url.c_str(), 0777) == 0 ? 0 : errno;
    });
}

DWORD SmbBackend::RemoveFolder(std::u16string_view path)
{
    const std::string url = SmbUrl(path);
    return CallServer(path, SmbMissing::file, [&](SMBCCTX* context) {
        return smbc_getFunctionRmdir(context)(context, url.c_str()) == 0 ? 0 : errno;
    });
}

DWORD SmbBackend::DeleteFile(std::u16string_view path)
{
    const std::string url = SmbUrl(path);
    return CallServer(path, SmbMissing::file, [&](SMBCCTX* context) {
        return smbc_getFunctionUnlink(context)(context, url.c_str()) == 0 ? 0 : errno;
    });
}

DWORD SmbBackend::Rename(std::u16string_view from, std::u16string_view to, bool replace)
{
    if (!SameShare(from, to))
        return ERROR_NOT_SAME_DEVICE;
    const std::string source = SmbUrl(from);
    const std::string target = SmbUrl(to);
    const std::u16string_view folder = to.substr(0, to.find_last_of(u'\\') + 1);
    const std::string name = TemporaryName();
    const std::string aside = SmbUrl(std::u16string(folder) + std::u16string(name.begin(), name.end()));
    return CallServer(from, SmbMissing::file, [&](SMBCCTX* context) {
        const auto rename = [context](const std::string& a, const std::string& b) {
            return smbc_getFunctionRename(context)(context, a.c_str(), context, b.c_str()) == 0 ? 0 : errno;
        };
        // libsmbclient's rename, when the server answers that the target exists, deletes
        // the target (a file; never a folder) and renames again, so the question whether
        // one is there is ours to ask first. Only a file is replaced.
        // One window stays open: a file that another client creates at `to` between this
        // check and the rename is deleted by that retry. libsmbclient offers no rename
        // that refuses instead, and no rename of an open handle that would let us hold
        // the name. A placeholder created at `to` first would not close it either: the
        // retry deletes the placeholder, together with anything another client wrote into
        // it or put in its place meanwhile.
        struct stat existing {};
        const int error = StatItem(context, target, existing);
        if (error == 0 && (!replace || S_ISDIR(existing.st_mode)))
            return EEXIST;
        if (error != 0 && error != ENOENT)
            return error;
        if (error == ENOENT)
            return rename(source, target);
        // The old file steps aside under a hidden name and comes back if the new one
        // cannot take its place, so a failed replace never loses it.
        if (const int asideError = rename(target, aside); asideError != 0)
            return asideError;
        if (const int placeError = rename(source, target); placeError != 0) {
            rename(aside, target);
            return placeError;
        }
        smbc_getFunctionUnlink(context)(context, aside.c_str());
        return 0;
    });
}

DWORD SmbBackend::OpenFile(std::u16string_view path, DWORD access, DWORD disposition, std::unique_ptr<NetFile>& file)
{
    const std::string url = SmbUrl(path);
    SMBCFILE* opened = nullptr;
    const DWORD error = CallServer(path, SmbMissing::file, [&](SMBCCTX* context) {
        opened = smbc_getFunctionOpen(context)(context, url.c_str(), OpenFlags(access, disposition), 0666);
        return opened ? 0 : errno;
    });
    if (error == ERROR_ALREADY_EXISTS)
        return ERROR_FILE_EXISTS; // as CreateFileW answers CREATE_NEW
    if (error == ERROR_SUCCESS)
        file = std::make_unique<SmbFile>(ServerOfPath(path), opened);
    return error;
}

DWORD SmbBackend::GetDiskSpace(std::u16string_view path, ULONGLONG& freeToCaller, ULONGLONG& total,
                               ULONGLONG& totalFree)
{
    const std::string url = SmbUrl(WithTrailingBackslash(std::u16string(path)));
    struct statvfs space {};
    const DWORD error = CallServer(path, SmbMissing::path, [&](SMBCCTX* context) {
        return smbc_getFunctionStatVFS(context)(context, const_cast<char*>(url.c_str()), &space) == 0 ? 0 : errno;
    });
    if (error != ERROR_SUCCESS)
        return error;
    // libsmbclient answers in the server's allocation units: f_bsize carries the bytes of a
    // sector and f_frsize the sectors of a unit, so a unit is their product (a server that
    // leaves the sector count out counts in sectors).
    const ULONGLONG unit = ULONGLONG(space.f_bsize) * (space.f_frsize ? space.f_frsize : 1);
    freeToCaller = space.f_bavail * unit;
    total = space.f_blocks * unit;
    totalFree = space.f_bfree * unit;
    return ERROR_SUCCESS;
}

DWORD SmbBackend::GetVolumeInfo(std::u16string_view root, std::u16string& label, std::u16string& fileSystem)
{
    // Reaching the share is the test that it exists; its name is the label it shows.
    const std::string url = SmbUrl(root);
    struct stat item {};
    if (const DWORD error =
            CallServer(root, SmbMissing::path, [&](SMBCCTX* context) { return StatItem(context, url, item); });
        error != ERROR_SUCCESS)
        return error;
    label = std::u16string(NameOf(root));
    fileSystem = u"SMB";
    return ERROR_SUCCESS;
}

DWORD SmbBackend::SetLastWriteTime(std::u16string_view path, const FILETIME& lastWrite)
{
    const std::string url = SmbUrl(path);
    const ULONGLONG unixTicks = FileTimeToU64(lastWrite) - FileTimeToU64(FileTimeFromUnix(0, 0));
    timeval times[2] = {};
    ::gettimeofday(&times[0], nullptr);
    times[1].tv_sec = static_cast<time_t>(unixTicks / 10000000);
    times[1].tv_usec = static_cast<suseconds_t>(unixTicks % 10000000 / 10);
    return CallServer(path, SmbMissing::file, [&](SMBCCTX* context) {
        return smbc_getFunctionUtimes(context)(context, url.c_str(), times) == 0 ? 0 : errno;
    });
}

DWORD SmbBackend::EnumerateServers(std::vector<std::u16string>& servers)
{
    // The WS-Discovery probe waits its whole time for answers that may never come; it
    // runs while the browse and DNS-SD ask, so the three together take as long as it does.
    auto probed = std::async(std::launch::async, WsdSmbServers);
    std::vector<std::string> names;
    {
        SmbSession session({}); // the network's own browse service
        if (SMBCCTX* context = session.context()) {
            for (const std::string& workgroup : BrowseEntries(context, "smb://", SMBC_WORKGROUP)) {
                const std::string workgroupUrl = SmbUrl(u"\\\\" + DecodeHostName(workgroup)) + "/";
                for (std::string& server : BrowseEntries(context, workgroupUrl, SMBC_SERVER))
                    names.push_back(std::move(server));
            }
        }
    }
    servers.clear();
    for (const std::string& name : names)
        servers.push_back(DecodeHostName(name));
    // Outside the session: the other workers' SMB requests need not wait for the browse.
    for (std::u16string& name : DnsSdSmbServers())
        servers.push_back(std::move(name));
    for (std::u16string& name : probed.get())
        servers.push_back(std::move(name));
    return ERROR_SUCCESS;
}

DWORD SmbBackend::EnumerateShares(std::u16string_view server, std::vector<NetShare>& shares)
{
    const std::u16string path = u"\\\\" + std::u16string(server) + u"\\";
    const std::string url = SmbUrl(path);
    std::vector<NetShare> found;
    const DWORD error = CallServer(path, SmbMissing::path, [&](SMBCCTX* context) {
        found.clear();
        SMBCFILE* handle = smbc_getFunctionOpendir(context)(context, url.c_str());
        if (!handle)
            return errno;
        while (const smbc_dirent* entry = smbc_getFunctionReaddir(context)(context, handle)) {
            if (IsOneNetName(entry->name))
                found.push_back({DecodeHostName(entry->name), ShareType(*entry)});
        }
        smbc_getFunctionClosedir(context)(context, handle);
        return 0;
    });
    if (error == ERROR_SUCCESS)
        shares = std::move(found);
    return error;
}

void RegisterSmbBackend()
{
    RegisterNetBackend(std::make_shared<SmbBackend>());
}
