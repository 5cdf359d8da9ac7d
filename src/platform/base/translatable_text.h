// Texts kept as data (menus, strings, dialog templates) that a translation may replace
// where a widget shows them.
#pragma once

// Marks the English text `text` of the table `context` for translation. The program
// keeps it as UTF-16 (u"" makes the joined literal one), looks its translation up by
// the same context where a widget shows it (TranslatedText), and the build's lupdate,
// told to read TW_TEXT as QT_TRANSLATE_NOOP, collects the pair into the translation
// template; lupdate reads only plain literals, hence no u prefix on `text`.
#define TW_TEXT(context, text) u"" text

// The contexts of the tables, as their TW_TEXT marks name them.
inline constexpr char kMenuTextContext[] = "Menus";
inline constexpr char kStringTextContext[] = "Strings";
inline constexpr char kDialogTextContext[] = "Dialogs";
