#pragma once
// The word for pressing something, as the player does it: a phone is tapped, the desktop is
// clicked. The texts are written for phones; the desktop reads them with "click" in place of "tap".

#include <string>
#include <string_view>

#include "platform/system/PlatformKind.h"

// Marks a phone's text for the template of translations, which then holds its desktop form too.
#define TAP_(text) text

namespace zelvoria::ui {

// `phoneText` as the player on `platform` reads it: on the desktop every word "tap" ("Tap",
// "taps", "tapped", "tapping") says click instead, keeping its capital; phones keep it as it is.
[[nodiscard]] std::string PointerWords(platform::PlatformKind platform, std::string_view phoneText);

} // namespace zelvoria::ui
