#pragma once
// The game's texts are written in English, and those English texts are the keys of the
// translations (gettext's msgid). A label keeps its English text; the lookup happens where the
// label is laid out and drawn, so every text on screen goes through this one place and a change of
// language shows on every label at its next frame.
//
// Marking texts for the template (po/zelvoria.pot, made by po/update-template):
//   N_("...")                   a text set on a label or kept in a table, looked up when shown
//   engine::Tr("...")           a text needed translated now: one with a {placeholder} filled in
//   engine::TrPlural("...", "...", n)   a text that counts something (gettext's plural forms)
// The builders of src/scene/ui (Label, InkLabel, PillButton, ScreenTitle, ...) are extraction
// keywords too, so their literal captions need no mark; po/update-template lists them.

#include <cstdint>
#include <string>
#include <string_view>

// Marks a text for extraction; it stays the English text, looked up when drawn.
#define N_(text) text

namespace engine {

// The catalogue of the chosen language, set by the application (platform/i18n); none means English.
class ITranslator {
public:
    virtual ~ITranslator() = default;
    // The translation of `english`, or `english` itself when the catalogue has none.
    [[nodiscard]] virtual std::string Translate(const std::string& english) const = 0;
    // The form of the text for `count`, by the language's plural rule; English's two forms when none.
    [[nodiscard]] virtual std::string TranslatePlural(const std::string& singular, const std::string& plural,
                                                      unsigned long count) const = 0;
    // The language whose catalogue answers ("de", "pt_BR"), "en" when none does.
    [[nodiscard]] virtual std::string Language() const = 0;
};

// Main thread only. The translator must outlive its use; nullptr goes back to English.
void SetTranslator(const ITranslator* translator);
// Called after the translator changed its language: labels lay themselves out again.
void NotifyLanguageChanged();
// Grows at every change of translator or language, so a cached layout knows it is stale.
[[nodiscard]] std::uint64_t TranslationGeneration();

[[nodiscard]] std::string Tr(const std::string& english);
[[nodiscard]] std::string TrPlural(const std::string& singular, const std::string& plural, long long count);
[[nodiscard]] std::string CurrentLanguage();

// `text` with every "{name}" replaced by `value` ("Level {level}" -> "Level 3").
[[nodiscard]] std::string Fill(std::string text, std::string_view name, std::string_view value);

// A count with its digits grouped as the current language writes them: "1,250" in English, "1.250"
// in German, "1 250" in French (a narrow no-break space). Four digits stay together where the
// language leaves them so (Spanish, Polish).
[[nodiscard]] std::string FormatCount(long long value);
// A day written "2027-01-05" (as stored) in the current language's form: the catalogue's
// "{year}-{month}-{day}" says the order and the marks. Anything else is shown as it is.
[[nodiscard]] std::string FormatDate(const std::string& isoDate);

} // namespace engine
