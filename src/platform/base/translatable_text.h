// Texts kept as data (menus, strings, dialog templates, messages) that a translation may
// replace where they are shown.
#pragma once

#include <atomic>
#include <string>
#include <string_view>

// Marks the English text `text` of the table `context` for translation. The program
// keeps it as UTF-16 (u"" makes the joined literal one), looks its translation up by
// the same context where it is shown (Translated, or TranslatedText in window code),
// and the build's lupdate, told to read TW_TEXT as QT_TRANSLATE_NOOP, collects the pair
// into the translation template; lupdate reads only plain literals, hence no u prefix
// on `text`.
#define TW_TEXT(context, text) u"" text

// The contexts of the tables, as their TW_TEXT marks name them.
inline constexpr char kMenuTextContext[] = "Menus";
inline constexpr char kStringTextContext[] = "Strings";
inline constexpr char kDialogTextContext[] = "Dialogs";
inline constexpr char kWindowTextContext[] = "Texts";
inline constexpr char kErrorTextContext[] = "Errors";

// What looks a text up in the installed translations. The code that builds without Qt
// keeps its texts in English and asks through this seam, which the program points at
// Qt's translators when it starts; until then, and in tests that install none, every
// text stays English. A translator may be called from any thread.
using TextTranslator = std::u16string (*)(const char* context, std::u16string_view english);

inline std::atomic<TextTranslator> installedTextTranslator{nullptr};

inline void SetTextTranslator(TextTranslator translator)
{
    installedTextTranslator.store(translator);
}

// `english`, a text of the table `context`, in the user's language.
inline std::u16string Translated(const char* context, std::u16string_view english)
{
    const TextTranslator translator = installedTextTranslator.load();
    return translator ? translator(context, english) : std::u16string(english);
}
