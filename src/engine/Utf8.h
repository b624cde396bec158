#pragma once
// The game's texts are UTF-8; the few places that walk them by character use these.

#include <cstddef>
#include <string_view>

namespace engine::utf8 {

// Length in bytes of the sequence that starts with `lead`; a stray continuation byte counts as one.
[[nodiscard]] constexpr std::size_t SequenceLength(unsigned char lead) {
    if (lead >= 0xF0) {
        return 4;
    }
    if (lead >= 0xE0) {
        return 3;
    }
    if (lead >= 0xC0) {
        return 2;
    }
    return 1;
}

// Characters in the text: every byte that is not a continuation byte starts one.
[[nodiscard]] constexpr std::size_t CharacterCount(std::string_view text) {
    std::size_t count = 0;
    for (const char c : text) {
        if ((static_cast<unsigned char>(c) & 0xC0u) != 0x80u) {
            ++count;
        }
    }
    return count;
}

} // namespace engine::utf8
