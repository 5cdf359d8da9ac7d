/*
 * Holds the per-thread last error code and produces message text for error codes. GetLastError and
 * SetLastError read and write a thread_local value, so each thread sees only the codes it set
 * itself. FormatMessageW finds the code in a fixed table by linear search, passes the entry's text
 * through Translated, and copies the result into the caller's buffer with a terminating zero.
 */
#include "errors.h"

#include <cstring>
#include <string_view>

#include "platform/base/translatable_text.h"

namespace {

// Each thread starts at ERROR_SUCCESS until something sets it.
thread_local DWORD lastError = ERROR_SUCCESS;

// Pairs a code with the text handed to Translated; the lookup returns the first entry whose code
// matches.
struct ErrorText {
    DWORD code;
    std::u16string_view text;
};

// Plain English for every code the layer reports, plus the network codes the SMB backend
// reports, given in the user's language where a translation is installed. Each text
// ends with "\r\n", as callers that show it verbatim expect.
constexpr ErrorText errorTexts[] = {
    {ERROR_SUCCESS, TW_TEXT("Errors", "The operation completed successfully.\r\n")},
    {ERROR_INVALID_FUNCTION, TW_TEXT("Errors", "Incorrect function.\r\n")},
    {ERROR_FILE_NOT_FOUND, TW_TEXT("Errors", "The system cannot find the file specified.\r\n")},
    {ERROR_PATH_NOT_FOUND, TW_TEXT("Errors", "The system cannot find the path specified.\r\n")},
    {ERROR_TOO_MANY_OPEN_FILES,
     TW_TEXT("Errors", "The system cannot open the file because too many files are open.\r\n")},
    {ERROR_ACCESS_DENIED, TW_TEXT("Errors", "Access is denied.\r\n")},
    {ERROR_INVALID_HANDLE, TW_TEXT("Errors", "The handle is invalid.\r\n")},
    {ERROR_NOT_ENOUGH_MEMORY, TW_TEXT("Errors", "Not enough memory is available to complete this operation.\r\n")},
    {ERROR_INVALID_DRIVE, TW_TEXT("Errors", "The system cannot find the drive specified.\r\n")},
    {ERROR_NOT_SAME_DEVICE, TW_TEXT("Errors", "The system cannot move the file to a different disk drive.\r\n")},
    {ERROR_NO_MORE_FILES, TW_TEXT("Errors", "There are no more files.\r\n")},
    {ERROR_WRITE_PROTECT, TW_TEXT("Errors", "The media is write protected.\r\n")},
    {ERROR_NOT_READY, TW_TEXT("Errors", "The device is not ready.\r\n")},
    {ERROR_GEN_FAILURE, TW_TEXT("Errors", "A device attached to the system is not functioning.\r\n")},
    {ERROR_SHARING_VIOLATION,
     TW_TEXT("Errors", "The process cannot access the file because it is being used by another process.\r\n")},
    {ERROR_HANDLE_EOF, TW_TEXT("Errors", "Reached the end of the file.\r\n")},
    {ERROR_HANDLE_DISK_FULL, TW_TEXT("Errors", "The disk is full.\r\n")},
    {ERROR_NOT_SUPPORTED, TW_TEXT("Errors", "The request is not supported.\r\n")},
    {ERROR_BAD_NETPATH, TW_TEXT("Errors", "The network path was not found.\r\n")},
    {ERROR_UNEXP_NET_ERR, TW_TEXT("Errors", "An unexpected network error occurred.\r\n")},
    {ERROR_NETNAME_DELETED, TW_TEXT("Errors", "The specified network name is no longer available.\r\n")},
    {ERROR_NETWORK_ACCESS_DENIED, TW_TEXT("Errors", "Network access is denied.\r\n")},
    {ERROR_BAD_NET_NAME, TW_TEXT("Errors", "The network name cannot be found.\r\n")},
    {ERROR_FILE_EXISTS, TW_TEXT("Errors", "The file exists.\r\n")},
    {ERROR_ALREADY_ASSIGNED, TW_TEXT("Errors", "The local device name is already in use.\r\n")},
    {ERROR_INVALID_PARAMETER, TW_TEXT("Errors", "The parameter is incorrect.\r\n")},
    {ERROR_BROKEN_PIPE, TW_TEXT("Errors", "The pipe has been ended.\r\n")},
    {ERROR_DISK_FULL, TW_TEXT("Errors", "There is not enough space on the disk.\r\n")},
    {ERROR_CALL_NOT_IMPLEMENTED, TW_TEXT("Errors", "This function is not supported on this system.\r\n")},
    {ERROR_SEM_TIMEOUT, TW_TEXT("Errors", "The operation timed out.\r\n")},
    {ERROR_INSUFFICIENT_BUFFER, TW_TEXT("Errors", "The data area passed to a system call is too small.\r\n")},
    {ERROR_INVALID_NAME, TW_TEXT("Errors", "The file name, folder name, or volume label syntax is incorrect.\r\n")},
    {ERROR_DIR_NOT_EMPTY, TW_TEXT("Errors", "The folder is not empty.\r\n")},
    {ERROR_LABEL_TOO_LONG, TW_TEXT("Errors", "The volume label is too long.\r\n")},
    {ERROR_BUSY, TW_TEXT("Errors", "The requested resource is in use.\r\n")},
    {ERROR_ALREADY_EXISTS, TW_TEXT("Errors", "Cannot create a file when that file already exists.\r\n")},
    {ERROR_FILENAME_EXCED_RANGE, TW_TEXT("Errors", "The file name or path is too long.\r\n")},
    {ERROR_FILE_TOO_LARGE, TW_TEXT("Errors", "The file is too large for the destination file system.\r\n")},
    {ERROR_MORE_DATA, TW_TEXT("Errors", "More data is available.\r\n")},
    {ERROR_DIRECTORY, TW_TEXT("Errors", "The folder name is invalid.\r\n")},
    {ERROR_IO_DEVICE, TW_TEXT("Errors", "The request could not be performed because of an I/O device error.\r\n")},
    {ERROR_NO_NETWORK, TW_TEXT("Errors", "The network is not present or not started.\r\n")},
    {ERROR_CANCELLED, TW_TEXT("Errors", "The operation was canceled by the user.\r\n")},
    {ERROR_NETWORK_UNREACHABLE, TW_TEXT("Errors", "The network location cannot be reached.\r\n")},
    {ERROR_REQUEST_ABORTED, TW_TEXT("Errors", "The request was aborted.\r\n")},
    {ERROR_LOGON_FAILURE, TW_TEXT("Errors", "The user name or password is incorrect.\r\n")},
    {ERROR_CANT_ACCESS_FILE, TW_TEXT("Errors", "The file cannot be accessed by the system.\r\n")},
    {ERROR_CANT_RESOLVE_FILENAME, TW_TEXT("Errors", "The name of the file cannot be resolved by the system.\r\n")},
    {ERROR_NOT_CONNECTED, TW_TEXT("Errors", "This network connection does not exist.\r\n")},
    {ERROR_NOT_A_REPARSE_POINT, TW_TEXT("Errors", "The file or folder is not a symbolic link.\r\n")},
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
    // The buffer is emptied first, so every failure path below leaves an empty string.
    if (buffer != nullptr && size > 0)
        buffer[0] = u'\0';
    // Without FORMAT_MESSAGE_FROM_SYSTEM no text is produced, whatever other flags are set.
    if ((flags & FORMAT_MESSAGE_FROM_SYSTEM) == 0) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return 0;
    }
    for (const ErrorText& entry : errorTexts) {
        if (entry.code != messageId)
            continue;
        // The length check below uses the translated text, whose length can differ from the
        // English entry's.
        const std::u16string text = Translated(kErrorTextContext, entry.text);
        // size counts char16_t units including the terminator. A 20-unit text needs a size of at
        // least 21; with a size of 20 the call fails with ERROR_INSUFFICIENT_BUFFER.
        if (buffer == nullptr || text.size() >= size) {
            SetLastError(ERROR_INSUFFICIENT_BUFFER);
            return 0;
        }
        std::memcpy(buffer, text.data(), text.size() * sizeof(char16_t));
        buffer[text.size()] = u'\0';
        // Returns the length without the terminator and leaves the last error unchanged on
        // success.
        return static_cast<DWORD>(text.size());
    }
    // Codes that are not in errorTexts end here.
    SetLastError(ERROR_MR_MID_NOT_FOUND);
    return 0;
}
