// Everything the kernel layer offers, for callers that use much of it.
#pragma once

#include "change_notify.h"
#include "errors.h"
#include "file_time.h"
#include "files.h"
#include "module.h"
#include "platform/base/win_types.h"
#include "threads.h"
#include "volumes.h"
