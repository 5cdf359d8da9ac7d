// The enumerations of the drives, the servers and one server's shares.
#pragma once

#include "listing/listing_request.h"

void FillDrives(ListingRequest& request);
void FillServers(ListingRequest& request);
// `request.path` is \\server\ or the bare server name.
void FillShares(ListingRequest& request);
