#pragma once
// The menus' pictures that are not emoji: flat white icons (tinted by the image that shows them)
// and rounded panels, painted once per process and shared.

#include "engine/Render.h"
#include "engine/Vector2.h"

namespace zelvoria {

enum class MenuIcon {
    SoundOn,
    SoundOff,
    MusicOn,
    MusicOff,
    Moon,
    Sun,
    PreviousPage,
    NextPage,
    Lock,
    Unlock,
    Check,
    NoAds,
    Clock,
    Star,
    Diamond,
    Heart,
    Play,
    Pause,
    Replay,
    Home,
    Back,
    Levels,
    Store,
    Settings,
    Info,
    Hourglass,
    Share,
    Copy,
    Picture,
    Mail,
    Video,
};

class MenuIcons {
public:
    MenuIcons() = delete;

    // 128 × 128 pixels, white on transparent.
    [[nodiscard]] static engine::SpritePtr Icon(MenuIcon icon);
    // A white rounded rectangle for a box of `size` canvas units with corners of `radius` units, at
    // twice that resolution so it stays sharp on large windows. The picture is the corners with a
    // border set, shared by the boxes of that radius: show it with a Sliced image.
    [[nodiscard]] static engine::SpritePtr RoundedBox(engine::Vector2 size, float radius);
    // The rim of such a box, `width` units wide, clear inside: an outline laid over a picture.
    [[nodiscard]] static engine::SpritePtr RoundedRim(float radius, float width);
};

} // namespace zelvoria
