#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <ostream>
#include <string>
#include <thread>

#include "platform/browser/ISystemBrowser.h"
#include "platform/browser/RecordingSystemBrowser.h"
#include "platform/browser/XdgSystemBrowser.h"
#include "platform/engine/Log.h"
#include "support/TempFolder.h"

namespace {

namespace fs = std::filesystem;

struct AddressCase {
    const char* name;
    const char* given;
    const char* opened; // empty: refused

    friend void PrintTo(const AddressCase& c, std::ostream* out) { *out << c.name; }
};

class WebAddresses : public ::testing::TestWithParam<AddressCase> {};

TEST_P(WebAddresses, OnlyHttpAndHttpsPagesAreOpened) {
    EXPECT_EQ(platform::NormaliseWebAddress(GetParam().given), GetParam().opened);
}

INSTANTIATE_TEST_SUITE_P(
    Addresses, WebAddresses,
    ::testing::Values(AddressCase{"HostWithoutScheme", "www.zelvoria.example", "https://www.zelvoria.example"},
                      AddressCase{"PathWithoutScheme", "www.zelvoria.example/privacy_policies/p.html",
                                  "https://www.zelvoria.example/privacy_policies/p.html"},
                      AddressCase{"HostAndPortWithoutScheme", "zelvoria.example:8080/page",
                                  "https://zelvoria.example:8080/page"},
                      AddressCase{"ColonsInThePath", "zelvoria.example/a:b", "https://zelvoria.example/a:b"},
                      AddressCase{"Https", "https://zelvoria.example/x?y=1", "https://zelvoria.example/x?y=1"},
                      AddressCase{"Http", "http://zelvoria.example", "http://zelvoria.example"},
                      AddressCase{"SchemeInCapitals", "HTTPS://ZELVORIA.EXAMPLE", "HTTPS://ZELVORIA.EXAMPLE"},
                      AddressCase{"Empty", "", ""}, AddressCase{"SchemeAlone", "https://", ""},
                      AddressCase{"NoHost", "https:///etc/passwd", ""}, AddressCase{"File", "file:///etc/passwd", ""},
                      AddressCase{"Script", "javascript:alert(1)", ""},
                      AddressCase{"Mail", "mailto:someone@zelvoria.example", ""},
                      AddressCase{"Ftp", "ftp://zelvoria.example", ""},
                      AddressCase{"SchemeWithoutSlashes", "http:zelvoria.example", ""},
                      AddressCase{"Space", "https://zelvoria.example/a b", ""},
                      AddressCase{"NewLine", "https://zelvoria.example/\n--help", ""},
                      AddressCase{"OptionLike", "--version", "https://--version"}),
    [](const auto& caseInfo) { return std::string(caseInfo.param.name); });

TEST(RecordingSystemBrowser, RemembersWhatItOpenedAsTheRealBrowserWouldOpenIt) {
    platform::RecordingSystemBrowser browser;
    EXPECT_TRUE(browser.OpenUrl("www.zelvoria.example"));
    EXPECT_FALSE(browser.OpenUrl("file:///etc/passwd"));
    EXPECT_TRUE(browser.OpenUrl("http://zelvoria.example/a"));
    EXPECT_EQ(browser.openedUrls,
              (std::vector<std::string>{"https://www.zelvoria.example", "http://zelvoria.example/a"}));
}

// Puts a stand-in xdg-open first on the search path for as long as it lives; the stand-in writes
// its arguments, one a line, into a file.
class FakeXdgOpen {
public:
    FakeXdgOpen() : _oldPath(std::getenv("PATH") != nullptr ? std::getenv("PATH") : "") {
        const fs::path script = _folder.Path() / "xdg-open";
        std::ofstream(script) << "#!/bin/sh\n"
                              << "for argument in \"$@\"; do printf '%s\\n' \"$argument\"; done > '"
                              << Output().string() << ".part'\n"
                              << "/bin/mv '" << Output().string() << ".part' '" << Output().string() << "'\n";
        fs::permissions(script, fs::perms::owner_all);
        ::setenv("PATH", _folder.Path().c_str(), 1);
    }
    ~FakeXdgOpen() { ::setenv("PATH", _oldPath.c_str(), 1); }
    FakeXdgOpen(const FakeXdgOpen&) = delete;
    FakeXdgOpen& operator=(const FakeXdgOpen&) = delete;

    [[nodiscard]] fs::path Output() const { return _folder.Path() / "arguments"; }
    [[nodiscard]] const fs::path& Folder() const { return _folder.Path(); }

    // What the stand-in was given, once it has run; none if it never ran.
    [[nodiscard]] std::optional<std::string> WaitForArguments() const {
        for (int i = 0; i < 500; ++i) {
            if (fs::exists(Output())) {
                std::ifstream in(Output());
                return std::string(std::istreambuf_iterator<char>(in), {});
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        return std::nullopt;
    }

private:
    testing_support::TempFolder _folder;
    std::string _oldPath;
};

TEST(XdgSystemBrowser, HandsTheAddressToXdgOpenAsOneArgumentThatNoShellReads) {
    FakeXdgOpen xdgOpen;
    platform::XdgSystemBrowser browser;
    // Were a shell to read it, it would leave a file in the test's own folder.
    const std::string trap = (xdgOpen.Folder() / "pwned").string();
    const std::string address = "https://zelvoria.example/?q=$(touch${IFS}" + trap + ");`touch${IFS}" + trap + "`&x=|y";
    ASSERT_TRUE(browser.OpenUrl(address));
    EXPECT_EQ(xdgOpen.WaitForArguments(), address + "\n");
    EXPECT_FALSE(fs::exists(trap));
}

TEST(XdgSystemBrowser, GivesTheConfiguredWebSiteItsScheme) {
    FakeXdgOpen xdgOpen;
    platform::XdgSystemBrowser browser;
    ASSERT_TRUE(browser.OpenUrl("www.zelvoria.example"));
    EXPECT_EQ(xdgOpen.WaitForArguments(), "https://www.zelvoria.example\n");
}

TEST(XdgSystemBrowser, RefusesAnythingButAWebPageWithoutStartingAnything) {
    FakeXdgOpen xdgOpen;
    platform::XdgSystemBrowser browser;
    engine::LogCapture capture;
    EXPECT_FALSE(browser.OpenUrl("file:///etc/passwd"));
    EXPECT_TRUE(capture.Contains(engine::LogLevel::Warning,
                                 "Refused to open a page that is not an http or https address: file:///etc/passwd"));
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    EXPECT_FALSE(fs::exists(xdgOpen.Output()));
}

TEST(XdgSystemBrowser, SaysSoWhenThereIsNoXdgOpen) {
    testing_support::TempFolder empty;
    const std::string oldPath = std::getenv("PATH") != nullptr ? std::getenv("PATH") : "";
    ::setenv("PATH", empty.Path().c_str(), 1);
    platform::XdgSystemBrowser browser;
    engine::LogCapture capture;
    const bool opened = browser.OpenUrl("https://zelvoria.example");
    ::setenv("PATH", oldPath.c_str(), 1);
    EXPECT_FALSE(opened);
    EXPECT_TRUE(
        capture.Contains(engine::LogLevel::Warning, "Could not start xdg-open to open https://zelvoria.example"));
}

} // namespace
