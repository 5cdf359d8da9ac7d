#include "errors.h"

#include <cstring>
#include <string_view>

namespace {

thread_local DWORD lastError = ERROR_SUCCESS;

struct ErrorText {
    DWORD code;
    std::u16string_view text;
};

// Plain English for every code the layer reports, plus the network codes the SMB backend
// reports. Each text ends with "\r\n", as callers that show it verbatim expect.
constexpr ErrorText errorTexts[] = {
    {ERROR_SUCCESS, u"The operation completed successfully.\r\n"},
    {ERROR_INVALID_FUNCTION, u"Incorrect function.\r\n"},
    {ERROR_FILE_NOT_FOUND, u"The system cannot find the file specified.\r\n"},
    {ERROR_PATH_NOT_FOUND, u"The system cannot find the path specified.\r\n"},
    {ERROR_TOO_MANY_OPEN_FILES, u"The system cannot open the file because too many files are open.\r\n"},
    {ERROR_ACCESS_DENIED, u"Access is denied.\r\n"},
    {ERROR_INVALID_HANDLE, u"The handle is invalid.\r\n"},
    {ERROR_NOT_ENOUGH_MEMORY, u"Not enough memory is available to complete this operation.\r\n"},
    {ERROR_INVALID_DRIVE, u"The system cannot find the drive specified.\r\n"},
    {ERROR_NOT_SAME_DEVICE, u"The system cannot move the file to a different disk drive.\r\n"},
    {ERROR_NO_MORE_FILES, u"There are no more files.\r\n"},
    {ERROR_WRITE_PROTECT, u"The media is write protected.\r\n"},
    {ERROR_NOT_READY, u"The device is not ready.\r\n"},
    {ERROR_GEN_FAILURE, u"A device attached to the system is not functioning.\r\n"},
    {ERROR_SHARING_VIOLATION, u"The process cannot access the file because it is being used by another process.\r\n"},
    {ERROR_HANDLE_EOF, u"Reached the end of the file.\r\n"},
    {ERROR_HANDLE_DISK_FULL, u"The disk is full.\r\n"},
    {ERROR_NOT_SUPPORTED, u"The request is not supported.\r\n"},
    {ERROR_BAD_NETPATH, u"The network path was not found.\r\n"},
    {ERROR_UNEXP_NET_ERR, u"An unexpected network error occurred.\r\n"},
    {ERROR_NETNAME_DELETED, u"The specified network name is no longer available.\r\n"},
    {ERROR_NETWORK_ACCESS_DENIED, u"Network access is denied.\r\n"},
    {ERROR_BAD_NET_NAME, u"The network name cannot be found.\r\n"},
    {ERROR_FILE_EXISTS, u"The file exists.\r\n"},
    {ERROR_ALREADY_ASSIGNED, u"The local device name is already in use.\r\n"},
    {ERROR_INVALID_PARAMETER, u"The parameter is incorrect.\r\n"},
    {ERROR_BROKEN_PIPE, u"The pipe has been ended.\r\n"},
    {ERROR_DISK_FULL, u"There is not enough space on the disk.\r\n"},
    {ERROR_CALL_NOT_IMPLEMENTED, u"This function is not supported on this system.\r\n"},
    {ERROR_SEM_TIMEOUT, u"The operation timed out.\r\n"},
    {ERROR_INSUFFICIENT_BUFFER, u"The data area passed to a system call is too small.\r\n"},
    {ERROR_INVALID_NAME, u"The file name, folder name, or volume label syntax is incorrect.\r\n"},
    {ERROR_DIR_NOT_EMPTY, u"The folder is not empty.\r\n"},
    {ERROR_LABEL_TOO_LONG, u"The volume label is too long.\r\n"},
    {ERROR_BUSY, u"The requested resource is in use.\r\n"},
    {ERROR_ALREADY_EXISTS, u"Cannot create a file when that file already exists.\r\n"},
    {ERROR_FILENAME_EXCED_RANGE, u"The file name or path is too long.\r\n"},
    {ERROR_FILE_TOO_LARGE, u"The file is too large for the destination file system.\r\n"},
    {ERROR_MORE_DATA, u"More data is available.\r\n"},
    {ERROR_DIRECTORY, u"The folder name is invalid.\r\n"},
    {ERROR_IO_DEVICE, u"The request could not be performed because of an I/O device error.\r\n"},
    {ERROR_NO_NETWORK, u"The network is not present or not started.\r\n"},
    {ERROR_CANCELLED, u"The operation was canceled by the user.\r\n"},
    {ERROR_NETWORK_UNREACHABLE, u"The network location cannot be reached.\r\n"},
    {ERROR_REQUEST_ABORTED, u"The request was aborted.\r\n"},
    {ERROR_LOGON_FAILURE, u"The user name or password is incorrect.\r\n"},
    {ERROR_CANT_ACCESS_FILE, u"The file cannot be accessed by the system.\r\n"},
    {ERROR_CANT_RESOLVE_FILENAME, u"The name of the file cannot be resolved by the system.\r\n"},
    {ERROR_NOT_CONNECTED, u"This network connection does not exist.\r\n"},
    {ERROR_NOT_A_REPARSE_POINT, u"The file or folder is not a symbolic link.\r\n"},
};

} // namespace

DWORD GetLastError()
{
    return lastError;
}

void SetLastError(DWORD code)
{
    lastError = code;
}

DWORD FormatMessageW(DWORD flags, const void*, DWORD messageId, DWORD, LPWSTR buffer, DWORD size, void*)
{
    if (buffer != nullptr && size > 0)
        buffer[0] = u'\0';
    if ((flags & FORMAT_MESSAGE_FROM_SYSTEM) == 0) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return 0;
    }
    for (const ErrorText& entry : errorTexts) {
        if (entry.code != messageId)
            continue;
        if (buffer == nullptr || entry.text.size() >= size) {
            SetLastError(ERROR_INSUFFICIENT_BUFFER);
            return 0;
        }
        std::memcpy(buffer, entry.text.data(), entry.text.size() * sizeof(char16_t));
        buffer[entry.text.size()] = u'\0';
        return static_cast<DWORD>(entry.text.size());
    }
    SetLastError(ERROR_MR_MID_NOT_FOUND);
    return 0;
}
