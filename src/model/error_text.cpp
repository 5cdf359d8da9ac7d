#include "error_text.h"

#include "platform/kernel/errors.h"

std::u16string SystemErrorText(DWORD code)
{
    WCHAR buffer[256];
    const DWORD length = FormatMessageW(FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS, nullptr, code, 0,
                                        buffer, 256, nullptr);
    return std::u16string(buffer, length);
}

std::u16string ErrorBoxText(std::u16string_view action, DWORD code)
{
    std::u16string text = u"There was a problem while trying to ";
    text += action;
    text += u":\n\n";
    text += SystemErrorText(code);
    return text;
}
