/*
 * Builds the properties dialogs' display strings from sizes and counts by joining the model's size
 * and count texts; each function is pure and keeps no state.
 */
#include "properties/engine/properties_text.h"

#include "model/counted_text.h"
#include "model/size_text.h"

std::u16string SizeWithBytesText(ULONGLONG bytes)
{
    std::u16string text = SizeText(bytes);
    // The threshold is inclusive: 999 bytes gives the size text alone, while 1000 also gets the
    // exact byte count appended.
    if (bytes >= 1000)
        text += u" (" + ByteCountText(bytes) + u" bytes)";
    return text;
}

std::u16string ContentsText(int files, int folders, int hidden)
{
    std::u16string text;
    if (files > 0 && folders > 0)
        text = CountedText(files, u"file") + u" and " + CountedText(folders, u"folder");
    else if (files > 0)
        text = CountedText(files, u"file");
    else if (folders > 0)
        text = CountedText(folders, u"folder");
    else
        text = u"Empty";
    // The hidden note is added even after "Empty": files 3, folders 0 and hidden 1 give the
    // three-file text followed by " (1 hidden)".
    if (hidden > 0)
        text += u" (" + NumberText(hidden) + u" hidden)";
    return text;
}

std::u16string CapacityText(ULONGLONG freeToCaller, ULONGLONG total)
{
    return SizeText(total - freeToCaller) + u" used out of " + SizeText(total);
}

std::u16string PropertiesTitle(std::u16string_view name)
{
    return u"Properties of " + std::u16string(name);
}
