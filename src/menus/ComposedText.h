#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/Text.h"

namespace zelvoria {

// A label made of translated words and figures the scene knows when it is built ("Continue for
// 1 ★"): it is written again whenever the language changes, which a plain label's lookup cannot do
// for a text that is no msgid once its figures are filled in.
class ComposedText : public engine::Component {
public:
    engine::Ref<engine::Text> _text;
    std::function<std::string()> compose; // the text in the current language

    // Composes at once, so the label is right before its first frame.
    void Awake() override { Refresh(); }
    void Update() override { Refresh(); }
    // Only a change of language, which comes with the input that made it, gives it work.
    [[nodiscard]] double SecondsUntilOwnWork() const override { return kNoOwnWork; }

private:
    void Refresh();
    std::uint64_t _composedFor = 0;
};

} // namespace zelvoria
