/*
 * Builds the error box's texts: a translated problem sentence, its first %1 filled with the
 * translated action, followed by the system's message for an error code.
 */
#include "error_text.h"

#include "platform/kernel/errors.h"

std::u16string SystemErrorText(DWORD code)
{
    WCHAR buffer[512];
    // Language 0 lets the system choose; a failure returns length 0, so the text comes out empty.
    const DWORD length = FormatMessageW(FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS, nullptr, code, 0,
                                        buffer, 512, nullptr);
    return std::u16string(buffer, length);
}

std::u16string ProblemText(std::u16string_view action)
{
    std::u16string text = Translated(kWindowTextContext, TW_TEXT("Texts", "There was a problem while trying to %1:"));
    if (const std::size_t slot = text.find(u"%1"); slot != std::u16string::npos)
        text.replace(slot, 2, Translated(kWindowTextContext, action));
    return text;
}

std::u16string ErrorBoxText(std::u16string_view action, DWORD code)
{
    return ProblemText(action) + u"\n\n" + SystemErrorText(code);
}
