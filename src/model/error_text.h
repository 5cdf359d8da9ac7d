// The texts of a failed system call, as the error box shows them.
#pragma once

#include <string>
#include <string_view>

#include "platform/base/translatable_text.h"
#include "platform/base/win_types.h"

// The system's message for an error code, with its final line break, or an empty text
// when the system has none (or it would not fit the 512-character buffer).
std::u16string SystemErrorText(DWORD code);

// The error box's caption.
inline constexpr std::u16string_view kErrorBoxCaption = TW_TEXT("Texts", "Error");

// What the user was doing when the call failed; each completes ProblemText.
inline constexpr std::u16string_view kActionAccessLocation = TW_TEXT("Texts", "access the requested location");
inline constexpr std::u16string_view kActionAccessSelectedItem = TW_TEXT("Texts", "access the selected item");
inline constexpr std::u16string_view kActionRenameSelectedItem = TW_TEXT("Texts", "rename the selected item");
inline constexpr std::u16string_view kActionChangeDriveLabel = TW_TEXT("Texts", "change the drive label");
inline constexpr std::u16string_view kActionCreateFolder = TW_TEXT("Texts", "create the folder");
inline constexpr std::u16string_view kActionCreateFile = TW_TEXT("Texts", "create the file");
inline constexpr std::u16string_view kActionObtainDriveInformation = TW_TEXT("Texts", "obtain drive information");
inline constexpr std::u16string_view kActionDisconnectNetworkDrive = TW_TEXT("Texts", "disconnect the network drive");
inline constexpr std::u16string_view kActionEjectDrive = TW_TEXT("Texts", "eject the drive");

// "There was a problem while trying to <action>:", in the user's language, as the error
// box and the file operation's error question start.
std::u16string ProblemText(std::u16string_view action);

// ProblemText, a blank line and the system's text. An unknown code leaves the text
// ending after the blank line.
std::u16string ErrorBoxText(std::u16string_view action, DWORD code);
