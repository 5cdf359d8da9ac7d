// The two folder workers' enumerations, run on the worker thread.
#pragma once

#include "listing/listing_request.h"

// Every item of the folder matched by `request.path`, but "." and "..", and hidden items
// only while hidden files are shown.
void FillFolder(ListingRequest& request);
// As FillFolder, folders only, with name, attributes, icon and type.
void FillSubfolders(ListingRequest& request);
