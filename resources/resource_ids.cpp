#include "resource_ids.h"
