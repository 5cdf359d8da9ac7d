// The network at start-up: SMB behind the network seam, the credentials question on the
// user-interface thread, and the item commands' Map and Disconnect network drive dialogs.
#pragma once

void InstallNetworkServices();
