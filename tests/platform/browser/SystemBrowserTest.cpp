/*
 * Tests how a web address is normalised or refused, handed to xdg-open and reported on afterwards.
 * FakeXdgOpen replaces the search path with a folder holding a script, so the real process start
 * is exercised and the arguments can be read back from a file. ReportCatcher collects the outcome,
 * which may arrive after OpenUrl has returned. The tests change PATH, and one changes the working
 * folder; both belong to the whole process, so these tests must not run side by side on threads of
 * one process.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <mutex>
#include <optional>
#include <ostream>
#include <string>
#include <thread>
#include <utility>

#include "engine/Log.h"
#include "platform/browser/ISystemBrowser.h"
#include "platform/browser/RecordingSystemBrowser.h"
#include "platform/browser/XdgSystemBrowser.h"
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
    // A refused address must leave no trace in openedUrls, which is why the list below has two
    // entries after three calls.
    EXPECT_FALSE(browser.OpenUrl("file:///etc/passwd"));
    EXPECT_TRUE(browser.OpenUrl("http://zelvoria.example/a"));
    EXPECT_EQ(browser.openedUrls,
              (std::vector<std::string>{"https://www.zelvoria.example", "http://zelvoria.example/a"}));
}

// Puts a stand-in xdg-open first on the search path for as long as it lives; the stand-in writes
// its arguments, one a line, into a file, waits `seconds` and exits with `exitStatus`.
class FakeXdgOpen {
public:
    // The old path is copied in the initialiser list, before the body overwrites PATH; getenv may
    // return null, which std::string cannot be built from.
    explicit FakeXdgOpen(int exitStatus = 0, const char* seconds = "0")
        : _oldPath(std::getenv("PATH") != nullptr ? std::getenv("PATH") : "") {
        const fs::path script = _folder.Path() / "xdg-open";
        // The arguments go to a ".part" file that is then renamed within the same folder, so a
        // reader finds either no output or the complete text. The tools have absolute paths
        // because PATH holds nothing but this folder while the script runs. The sleep follows the
        // rename, so the arguments can be read long before the script exits. The temporary stream
        // closes at the end of the statement, before anything can start the script.
        std::ofstream(script) << "#!/bin/sh\n"
                              << "for argument in \"$@\"; do printf '%s\\n' \"$argument\"; done > '"
                              << Output().string() << ".part'\n"
                              << "/bin/mv '" << Output().string() << ".part' '" << Output().string() << "'\n"
                              << "/bin/sleep " << seconds << "\n"
                              << "exit " << exitStatus << "\n";
        // A newly written file has no execute permission, and without it the script could not be
        // started by name.
        fs::permissions(script, fs::perms::owner_all);
        ::setenv("PATH", _folder.Path().c_str(), 1);
    }
    ~FakeXdgOpen() { ::setenv("PATH", _oldPath.c_str(), 1); }
    // Each object puts back the path it found, so a copy going out of scope would restore PATH
    // while the other still depends on it.
    FakeXdgOpen(const FakeXdgOpen&) = delete;
    FakeXdgOpen& operator=(const FakeXdgOpen&) = delete;

    [[nodiscard]] fs::path Output() const { return _folder.Path() / "arguments"; }
    [[nodiscard]] const fs::path& Folder() const { return _folder.Path(); }

    // What the stand-in was given, once it has run; none if it never ran.
    [[nodiscard]] std::optional<std::string> WaitForArguments() const {
        // Polls up to 500 times with 10 ms between tries, about five seconds in total, because the
        // script runs in another process and finishes in its own time.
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
    // The address holds both forms of command substitution, plus & and |. ${IFS} takes the place
    // of a space, since an address with a real space is refused before anything starts.
    const std::string address = "https://zelvoria.example/?q=$(touch${IFS}" + trap + ");`touch${IFS}" + trap + "`&x=|y";
    ASSERT_TRUE(browser.OpenUrl(address));
    // The script writes one line per argument, so a single trailing newline and unchanged text
    // show that the address arrived whole. An empty optional, when the script never ran, also
    // fails the comparison.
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
    // Absence can only be judged after a pause: a script started by mistake would need a moment to
    // write its output.
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    EXPECT_FALSE(fs::exists(xdgOpen.Output()));
}

TEST(XdgSystemBrowser, SaysSoWhenThereIsNoXdgOpen) {
    testing_support::TempFolder empty;
    const std::string oldPath = std::getenv("PATH") != nullptr ? std::getenv("PATH") : "";
    ::setenv("PATH", empty.Path().c_str(), 1);
    platform::XdgSystemBrowser browser;
    engine::LogCapture capture;
    // The result is kept in a variable so that PATH is restored before the checks. The false
    // result and the warning must both be there as soon as OpenUrl returns.
    const bool opened = browser.OpenUrl("https://zelvoria.example");
    ::setenv("PATH", oldPath.c_str(), 1);
    EXPECT_FALSE(opened);
    EXPECT_TRUE(
        capture.Contains(engine::LogLevel::Warning, "Could not start xdg-open to open https://zelvoria.example"));
}

// What a report said, kept for the test however late it comes (the report may outlive the test).
class ReportCatcher {
public:
    [[nodiscard]] platform::OpenUrlReport Report() const {
        // The callback captures its own shared_ptr to the state, not the catcher, so a late call
        // from another thread still writes to live memory.
        return [state = _state](platform::BrowserOutcome outcome, const std::string& address) {
            const std::lock_guard lock(state->mutex);
            ++state->reports;
            // Each report replaces the stored pair while the count goes up, so a test that demands
            // exactly one report has to look at Reports as well.
            state->heard = std::make_pair(outcome, address);
            state->changed.notify_all();
        };
    }
    // The first report, once it has come; none if it does not come in `patience`.
    [[nodiscard]] std::optional<std::pair<platform::BrowserOutcome, std::string>>
    Wait(std::chrono::milliseconds patience = std::chrono::seconds(5)) const {
        std::unique_lock lock(_state->mutex);
        // The predicate is tested before any waiting, so a report already received is returned at
        // once, and a patience of zero asks whether it has come by now. It also guards against
        // spurious wake-ups. On a timeout heard is still empty and the caller gets nullopt.
        _state->changed.wait_for(lock, patience, [&] { return _state->heard.has_value(); });
        return _state->heard;
    }
    [[nodiscard]] int Reports() const {
        const std::lock_guard lock(_state->mutex);
        return _state->reports;
    }

private:
    // The mutex guards heard and reports together; callbacks and the test thread both take it
    // before touching either.
    struct State {
        std::mutex mutex;
        std::condition_variable changed;
        std::optional<std::pair<platform::BrowserOutcome, std::string>> heard;
        int reports = 0;
    };
    std::shared_ptr<State> _state = std::make_shared<State>();
};

// Pairs the status the script exits with and the outcome that must be reported for it.
struct ExitCase {
    const char* name;
    int exitStatus;
    platform::BrowserOutcome outcome;

    friend void PrintTo(const ExitCase& c, std::ostream* out) { *out << c.name; }
};

class XdgOpenExitStatus : public ::testing::TestWithParam<ExitCase> {};

TEST_P(XdgOpenExitStatus, SaysWhetherABrowserTookThePage) {
    FakeXdgOpen xdgOpen(GetParam().exitStatus);
    platform::XdgSystemBrowser browser;
    engine::LogCapture capture;
    ReportCatcher catcher;
    // True here means that xdg-open was started, even in the rows where it then fails; the failure
    // is told through the report.
    ASSERT_TRUE(browser.OpenUrl("www.zelvoria.example", catcher.Report()));
    EXPECT_EQ(catcher.Wait(), std::make_pair(GetParam().outcome, std::string("https://www.zelvoria.example")));
    const std::string warning = "xdg-open could not open https://www.zelvoria.example (exit status " +
                                std::to_string(GetParam().exitStatus) + ")";
    // Comparing the two truth values checks both directions: status 3 must log "(exit status 3)",
    // and status 0 must not log its counterpart. The warning is looked for right after Wait, so it
    // has to be logged before the report is delivered.
    EXPECT_EQ(capture.Contains(engine::LogLevel::Warning, warning),
              GetParam().outcome != platform::BrowserOutcome::Opened);
    // Leaves time for an unwanted second report to arrive before the count is read.
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    EXPECT_EQ(catcher.Reports(), 1);
}

INSTANTIATE_TEST_SUITE_P(Statuses, XdgOpenExitStatus,
                         ::testing::Values(ExitCase{"Success", 0, platform::BrowserOutcome::Opened},
                                           ExitCase{"NoMethodAvailable", 3, platform::BrowserOutcome::NoBrowser},
                                           ExitCase{"ActionFailed", 4, platform::BrowserOutcome::NoBrowser}),
                         [](const auto& caseInfo) { return std::string(caseInfo.param.name); });

TEST(XdgSystemBrowser, AnOpenerStillRunningWhenTheVerdictIsDueHasOpenedThePage) {
    // Some desktops keep xdg-open alive as long as the browser; how it ends later says nothing.
    FakeXdgOpen xdgOpen(1, "3");
    platform::XdgSystemBrowser::Options options;
    // The verdict falls due after 300 ms, long before the script's three-second sleep ends with
    // status 1.
    options.verdictAfter = std::chrono::milliseconds(300);
    platform::XdgSystemBrowser browser(options);
    ReportCatcher catcher;
    const auto start = std::chrono::steady_clock::now();
    ASSERT_TRUE(browser.OpenUrl("https://zelvoria.example/a", catcher.Report()));
    EXPECT_EQ(catcher.Wait(),
              std::make_pair(platform::BrowserOutcome::Opened, std::string("https://zelvoria.example/a")));
    // The limit lies below the three seconds of sleep, so passing it shows that the report did not
    // wait for the script to exit.
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(2500));
}

TEST(XdgSystemBrowser, ReportsNoBrowserAtOnceWhenThereIsNoXdgOpen) {
    testing_support::TempFolder empty;
    const std::string oldPath = std::getenv("PATH") != nullptr ? std::getenv("PATH") : "";
    ::setenv("PATH", empty.Path().c_str(), 1);
    platform::XdgSystemBrowser browser;
    ReportCatcher catcher;
    const bool started = browser.OpenUrl("https://zelvoria.example", catcher.Report());
    ::setenv("PATH", oldPath.c_str(), 1);
    EXPECT_FALSE(started);
    // With no patience at all, this passes only if the report was delivered before OpenUrl
    // returned.
    EXPECT_EQ(catcher.Wait(std::chrono::milliseconds(0)),
              std::make_pair(platform::BrowserOutcome::NoBrowser, std::string("https://zelvoria.example")));
}

TEST(XdgSystemBrowser, NeverRunsAnXdgOpenFromTheWorkingFolder) {
    // An empty entry in $PATH names the working folder, where anybody may have left a program.
    FakeXdgOpen planted;
    // This is the path planted has just set, not the one the test started with; planted restores
    // that one in its destructor.
    const std::string oldPath = std::getenv("PATH") != nullptr ? std::getenv("PATH") : "";
    const fs::path oldFolder = fs::current_path();
    fs::current_path(planted.Folder());
    // The second PATH entry is a folder without any xdg-open, so the script in the working folder
    // is the one candidate that a careless search could find.
    testing_support::TempFolder empty;
    ::setenv("PATH", (":" + empty.Path().string()).c_str(), 1);
    platform::XdgSystemBrowser browser;
    ReportCatcher catcher;
    const bool started = browser.OpenUrl("https://zelvoria.example", catcher.Report());
    ::setenv("PATH", oldPath.c_str(), 1);
    // The working folder is changed back while planted still exists, so the process is not left
    // standing in a folder whose owner is gone.
    fs::current_path(oldFolder);
    EXPECT_FALSE(started);
    EXPECT_EQ(catcher.Wait(std::chrono::milliseconds(0))->first, platform::BrowserOutcome::NoBrowser);
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    // Checks the script's own trace as well as the report, in case it was started despite the
    // NoBrowser outcome.
    EXPECT_FALSE(fs::exists(planted.Output()));
}

TEST(XdgSystemBrowser, ReportsARefusedAddressAsGiven) {
    FakeXdgOpen xdgOpen;
    platform::XdgSystemBrowser browser;
    engine::LogCapture capture;
    ReportCatcher catcher;
    EXPECT_FALSE(browser.OpenUrl("javascript:alert(1)", catcher.Report()));
    // A refused address has no normalised form, so the report carries the caller's text; other
    // outcomes carry the address with its scheme.
    EXPECT_EQ(catcher.Wait(std::chrono::milliseconds(0)),
              std::make_pair(platform::BrowserOutcome::Refused, std::string("javascript:alert(1)")));
}

TEST(RecordingSystemBrowser, WithoutABrowserStartsAndThenSaysItCouldNotOpenThePage) {
    platform::RecordingSystemBrowser browser;
    // Makes the recorder act like the real browser when xdg-open starts but exits with status 3:
    // OpenUrl returns true and the report says NoBrowser. The normalised address goes to
    // failedUrls, so openedUrls stays a list of pages that were really opened.
    browser.noBrowser = true;
    ReportCatcher catcher;
    EXPECT_TRUE(browser.OpenUrl("www.zelvoria.example", catcher.Report()));
    EXPECT_EQ(catcher.Wait(std::chrono::milliseconds(0)),
              std::make_pair(platform::BrowserOutcome::NoBrowser, std::string("https://www.zelvoria.example")));
    EXPECT_TRUE(browser.openedUrls.empty());
    EXPECT_EQ(browser.failedUrls, std::vector<std::string>{"https://www.zelvoria.example"});
}

} // namespace
