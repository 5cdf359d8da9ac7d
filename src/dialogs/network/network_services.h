// The network at start-up: SMB behind the network seam, and the credentials question
// on the user-interface thread.
#pragma once

void InstallNetworkServices();
