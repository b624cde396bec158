#pragma once
// The desktop's scale: a first window opens at the game's default size times it, so a
// high-density screen shows it as large as a 96 dpi one does.

namespace platform {

// The desktop's scale factor: GDK_SCALE (GNOME's and GTK's whole-number scale) or QT_SCALE_FACTOR
// when one is set and sensible, else the density the desktop tells X programs (Xft.dpi, which
// GNOME, KDE and Xfce set from their scale), else the display's own density, each against the 96
// dots per inch desktops take as 1x; in quarter steps, from 1 to 4. Null texts are unset
// variables; a density of 0 or less is unknown.
[[nodiscard]] float DesktopScaleFactor(const char* gdkScale, const char* qtScaleFactor, float desktopDpi,
                                       float displayDpi);

// Xft.dpi in the text of an X server's resources ("Xft.dpi:\t192\n…"); 0 when it is not there.
[[nodiscard]] float XftDpiIn(const char* resources);

} // namespace platform
