// How a list shows its items. The numbers are those of the first value of the settings
// file; a number read there that is neither shows as icons and is written back as read.
#pragma once

enum class ViewMode : int {
    Icons = 0,
    Details = 1,
};
