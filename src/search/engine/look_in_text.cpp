/*
 * Splits and joins the bar-separated look-in list, and builds a list of every drive letter in use.
 */
#include "search/engine/look_in_text.h"

#include "platform/base/path_forms.h"
#include "platform/kernel/volumes.h"

std::vector<std::u16string> SplitLookInText(const std::u16string& text)
{
    std::vector<std::u16string> places;
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t end = text.find(u'|', start);
        if (end == std::u16string::npos)
            end = text.size();
        if (end > start)
            places.emplace_back(WithoutTrailingBackslashes(std::u16string_view(text).substr(start, end - start)));
        // "C:\|D:||" gives "C:" and "D:"; the empty piece between the last two bars is skipped,
        // and the loop ends past the final bar.
        start = end + 1;
    }
    return places;
}

std::u16string JoinLookInText(const std::vector<std::u16string>& places)
{
    std::u16string text;
    for (const std::u16string& place : places) {
        text += place;
        text += u'|';
    }
    // Removes the bar after the last place and any bars left by empty places at the end: {"A:",
    // ""} gives "A:".
    while (!text.empty() && text.back() == u'|')
        text.pop_back();
    return text;
}

std::u16string AllDrivesLookInText()
{
    std::vector<std::u16string> drives;
    const DWORD mask = GetLogicalDrives();
    // Bit 0 is A, so a mask of 0b1101 gives "A:|C:|D:".
    for (int letter = 0; letter < 26; ++letter)
        if ((mask & (1u << letter)) != 0)
            drives.push_back({static_cast<char16_t>(u'A' + letter), u':'});
    return JoinLookInText(drives);
}
