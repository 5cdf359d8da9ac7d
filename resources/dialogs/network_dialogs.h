// IDD_NET_CREDENTIALS, IDD_MAP_NETWORK_DRIVE and IDD_DISCONNECT_NETWORK_DRIVE: the
// network credentials question, "Map Network Drive" and "Disconnect Network Drives".
#pragma once

#include "platform/ui/dialog_template.h"

inline constexpr int IDD_NET_CREDENTIALS = 171;
inline constexpr int IDC_CREDENTIALS_SERVER = 1101; // "Enter your credentials to connect to server."
inline constexpr int IDC_CREDENTIALS_REFUSED = 1102;
inline constexpr int IDC_CREDENTIALS_USER = 1103;
inline constexpr int IDC_CREDENTIALS_DOMAIN = 1104;
inline constexpr int IDC_CREDENTIALS_PASSWORD = 1105;
// Keeps the password in the desktop's secret service for later runs.
inline constexpr int IDC_CREDENTIALS_REMEMBER = 1106;

inline constexpr int IDD_MAP_NETWORK_DRIVE = 172;
inline constexpr int IDC_MAP_DRIVE = 1111;
inline constexpr int IDC_MAP_FOLDER = 1112;
inline constexpr int IDC_MAP_RECONNECT = 1113;
inline constexpr int IDC_MAP_PROBLEM = 1114;

inline constexpr int IDD_DISCONNECT_NETWORK_DRIVE = 173;
inline constexpr int IDC_DISCONNECT_LIST = 1121;

extern const DialogTemplate networkCredentialsDialogTemplate;
extern const DialogTemplate mapNetworkDriveDialogTemplate;
extern const DialogTemplate disconnectNetworkDriveDialogTemplate;
