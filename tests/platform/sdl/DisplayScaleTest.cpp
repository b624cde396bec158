#include <gtest/gtest.h>

#include <string>

#include "platform/sdl/DisplayScale.h"

namespace {

using platform::DesktopScaleFactor;

TEST(DisplayScale, TheDesktopsScaleComesFromItsSettingsElseTheDisplaysDensity) {
    struct Case {
        const char* gdk;
        const char* qt;
        float dpi; // the display's
        float scale;
        float desktopDpi = 0; // Xft.dpi
    };
    const Case cases[] = {
        {nullptr, nullptr, 0, 1},       // nothing known
        {nullptr, nullptr, 96, 1},      // the desktop's 1x
        {nullptr, nullptr, 100, 1},     // Xvfb's and many monitors' density is still 1x
        {nullptr, nullptr, 144, 1.5f},  // a 1.5x laptop
        {nullptr, nullptr, 192, 2},     // a 2x screen
        {nullptr, nullptr, 220, 2.25f}, // in quarter steps
        {nullptr, nullptr, 1000, 4},    // at most 4
        {nullptr, nullptr, 50, 1},      // never below 1
        {"2", nullptr, 96, 2},          // GTK's scale first
        {nullptr, "1.5", 96, 1.5f},     // then Qt's
        {"2", "3", 96, 2},
        {"0", nullptr, 192, 2}, // a scale that makes no sense is passed over
        {"two", "x", 144, 1.5f},
        {"", nullptr, 96, 1},
        {nullptr, nullptr, 96, 2, 192}, // the desktop's density before the display's
        {nullptr, nullptr, 280, 1.25f, 120},
        {"1", nullptr, 96, 1, 192}, // and the toolkits' scales before it
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.gdk != nullptr ? c.gdk : "-") + " " + (c.qt != nullptr ? c.qt : "-") + " " +
                     std::to_string(c.dpi));
        EXPECT_FLOAT_EQ(DesktopScaleFactor(c.gdk, c.qt, c.desktopDpi, c.dpi), c.scale);
    }
}

TEST(DisplayScale, XftDpiIsReadFromTheServersResources) {
    EXPECT_FLOAT_EQ(platform::XftDpiIn("Xft.antialias:\t1\nXft.dpi:\t192\nXft.hinting:\t1\n"), 192);
    EXPECT_FLOAT_EQ(platform::XftDpiIn("Xft.dpi: 144"), 144);
    EXPECT_FLOAT_EQ(platform::XftDpiIn("Xcursor.size:\t24\n"), 0);
    EXPECT_FLOAT_EQ(platform::XftDpiIn("Xft.dpi:\tlarge\n"), 0);
    EXPECT_FLOAT_EQ(platform::XftDpiIn(nullptr), 0);
}

} // namespace
