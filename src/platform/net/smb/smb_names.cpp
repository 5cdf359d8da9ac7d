/*
 * Accepts a server-sent name only when it stays one path component.
 */
#include "smb_names.h"

bool IsOneNetName(std::string_view name)
{
    return !name.empty() && name != "." && name != ".." && name.find('/') == std::string_view::npos;
}
