// The texts of a failed system call, as the error box shows them.
#pragma once

#include <string>
#include <string_view>

#include "platform/base/win_types.h"

// The system's message for an error code, with its final line break, or an empty text
// when the system has none (or it would not fit the 256-character buffer).
std::u16string SystemErrorText(DWORD code);

// The error box's caption.
inline constexpr std::u16string_view kErrorBoxCaption = u"Error";

// What the user was doing when the call failed; each completes "There was a problem
// while trying to ...".
inline constexpr std::u16string_view kActionAccessLocation = u"access the requested location";
inline constexpr std::u16string_view kActionAccessSelectedItem = u"access the selected item";
inline constexpr std::u16string_view kActionRenameSelectedItem = u"rename the selected item";
inline constexpr std::u16string_view kActionChangeDriveLabel = u"change the drive label";
inline constexpr std::u16string_view kActionCreateFolder = u"create the folder";
inline constexpr std::u16string_view kActionCreateFile = u"create the file";
inline constexpr std::u16string_view kActionObtainDriveInformation = u"obtain drive information";
inline constexpr std::u16string_view kActionDisconnectNetworkDrive = u"disconnect the network drive";
inline constexpr std::u16string_view kActionEjectDrive = u"eject the drive";

// "There was a problem while trying to " + action + ":\n\n" + the system's text. An
// unknown code leaves the text ending after the blank line.
std::u16string ErrorBoxText(std::u16string_view action, DWORD code);
