/*
 * Learns the desktop's colour scheme on a thread of its own and hands each value to the listener
 * through the main-thread queue. Run asks the portal over a private bus connection, then stays in
 * a loop that turns matching signals into further reports. When the portal gives no usable number,
 * the gsettings program is run once, its answer is reported and the thread's work is over. The
 * stop flag is what the main thread and this one share: the destructor sets it and joins.
 */
#include "platform/appearance/PortalDesktopAppearance.h"

#include <dbus/dbus.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <memory>

#include "engine/Log.h"
#include "engine/MainThread.h"

extern char** environ;

namespace platform {

namespace {

constexpr const char* kPortalName = "org.freedesktop.portal.Desktop";
constexpr const char* kPortalPath = "/org/freedesktop/portal/desktop";
constexpr const char* kSettings = "org.freedesktop.portal.Settings";
constexpr const char* kNamespace = "org.freedesktop.appearance";
constexpr const char* kKey = "color-scheme";
// How long the thread sleeps in the bus between looks at whether it should end.
constexpr int kPollMilliseconds = 200;
// Bounds each portal call; two unanswered ones in a row take about 4 seconds, and a destructor
// called meanwhile waits for them.
constexpr int kCallMilliseconds = 2000;

// A private connection has to be closed before its last reference is dropped; libdbus does not do
// it on unref.
struct ConnectionCloser {
    void operator()(DBusConnection* connection) const {
        dbus_connection_close(connection);
        dbus_connection_unref(connection);
    }
};
struct MessageUnref {
    void operator()(DBusMessage* message) const { dbus_message_unref(message); }
};
using Connection = std::unique_ptr<DBusConnection, ConnectionCloser>;
using Message = std::unique_ptr<DBusMessage, MessageUnref>;

// Steps into variants until a 32-bit unsigned number: Read answers v(v(u)), ReadOne v(u), the
// signal's value is v(u).
std::optional<unsigned> UnsignedIn(DBusMessageIter& iter) {
    // The bound keeps odd nesting from being followed far. For v(v(u)) depths 0 and 1 step into
    // variants and depth 2 reads the number.
    for (int depth = 0; depth < 4; ++depth) {
        const int type = dbus_message_iter_get_arg_type(&iter);
        if (type == DBUS_TYPE_UINT32) {
            dbus_uint32_t value = 0;
            dbus_message_iter_get_basic(&iter, &value);
            return value;
        }
        if (type != DBUS_TYPE_VARIANT) {
            return std::nullopt;
        }
        DBusMessageIter inner;
        dbus_message_iter_recurse(&iter, &inner);
        iter = inner;
    }
    return std::nullopt;
}

std::optional<unsigned> ReadPortal(DBusConnection* bus, const char* method) {
    Message call(dbus_message_new_method_call(kPortalName, kPortalPath, kSettings, method));
    if (!call) {
        return std::nullopt;
    }
    // libdbus takes the address of a string pointer, so the constants need local variables to
    // point at.
    const char* ns = kNamespace;
    const char* key = kKey;
    dbus_message_append_args(call.get(), DBUS_TYPE_STRING, &ns, DBUS_TYPE_STRING, &key, DBUS_TYPE_INVALID);
    DBusError error;
    dbus_error_init(&error);
    // Blocks this thread. A timeout or an error reply gives a null message, which is all the
    // caller needs, so the error text is freed unread.
    Message reply(dbus_connection_send_with_reply_and_block(bus, call.get(), kCallMilliseconds, &error));
    dbus_error_free(&error);
    DBusMessageIter iter;
    if (!reply || !dbus_message_iter_init(reply.get(), &iter)) {
        return std::nullopt;
    }
    return UnsignedIn(iter);
}

// What `gsettings get org.gnome.desktop.interface color-scheme` prints, started without a shell;
// none when it is not installed, has no such schema or fails.
std::optional<std::string> GnomeSetting() {
    std::array<int, 2> pipeEnds{};
    if (pipe(pipeEnds.data()) != 0) {
        return std::nullopt;
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // The child runs these actions in order before the program starts: its output goes into the
    // pipe and its complaints are discarded.
    posix_spawn_file_actions_adddup2(&actions, pipeEnds[1], STDOUT_FILENO);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addclose(&actions, pipeEnds[0]);
    std::array<char*, 6> argv{const_cast<char*>("gsettings"), const_cast<char*>("get"),
                              const_cast<char*>("org.gnome.desktop.interface"), const_cast<char*>("color-scheme"),
                              nullptr};
    pid_t child = 0;
    const int spawned = posix_spawnp(&child, "gsettings", &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    // The parent's copy of the write end must go, or the read below would never see the end of the
    // output.
    close(pipeEnds[1]);
    std::string out;
    if (spawned == 0) {
        std::array<char, 256> buffer{};
        for (ssize_t got = 0; (got = read(pipeEnds[0], buffer.data(), buffer.size())) != 0;) {
            if (got < 0 && errno == EINTR) {
                continue;
            }
            // The size is checked before appending, so the text stops at 4096 + 256 = 4352 bytes
            // at most.
            if (got < 0 || out.size() > 4096) {
                break;
            }
            out.append(buffer.data(), static_cast<std::size_t>(got));
        }
    }
    // Closed before the wait, so a child that still has output to write fails instead of blocking
    // on a full pipe while it is waited for.
    close(pipeEnds[0]);
    if (spawned != 0) {
        return std::nullopt;
    }
    int status = 0;
    while (waitpid(child, &status, 0) < 0 && errno == EINTR) {
    }
    // A missing program may show up only here, as exit status 127, because the spawn itself can
    // succeed.
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        return std::nullopt;
    }
    return out;
}

// The queued task has its own copy of the listener, since it may run after the watching thread has
// ended.
void Report(const IDesktopAppearance::Listener& listener, DesktopColorScheme scheme) {
    engine::MainThread::Post([listener, scheme] { listener(scheme); });
}

} // namespace

std::optional<std::string> PortalDesktopAppearance::SessionBusAddress() {
    // A variable that is set but empty counts as unset, here and for the runtime directory.
    if (const char* address = std::getenv("DBUS_SESSION_BUS_ADDRESS"); address != nullptr && *address != '\0') {
        return std::string(address);
    }
    const char* runtime = std::getenv("XDG_RUNTIME_DIR");
    if (runtime == nullptr || *runtime == '\0') {
        return std::nullopt;
    }
    const std::string socket = std::string(runtime) + "/bus";
    struct stat status {};
    if (stat(socket.c_str(), &status) != 0 || !S_ISSOCK(status.st_mode)) {
        return std::nullopt;
    }
    // Some characters have a meaning in a bus address, so the path is escaped: a space becomes
    // %20, while /run/user/1000/bus stays as it is.
    std::unique_ptr<char, decltype(&dbus_free)> escaped(dbus_address_escape_value(socket.c_str()), &dbus_free);
    if (!escaped) {
        return std::nullopt;
    }
    return "unix:path=" + std::string(escaped.get());
}

// With none for 3 and above, Run turns to GNOME's setting at the start and ignores the number in a
// later signal.
std::optional<DesktopColorScheme> PortalDesktopAppearance::FromPortalValue(unsigned value) {
    switch (value) {
    case 0: return DesktopColorScheme::NoPreference;
    case 1: return DesktopColorScheme::Dark;
    case 2: return DesktopColorScheme::Light;
    default: return std::nullopt;
    }
}

std::optional<DesktopColorScheme> PortalDesktopAppearance::FromGnomeText(const std::string& text) {
    // Strips quotes and white space from both ends: "'prefer-dark'" with a newline gives first 1
    // and last 11, so 11 characters remain. Text with nothing else in it becomes an empty word and
    // matches no case.
    const std::size_t first = text.find_first_not_of(" \t\n'");
    const std::size_t last = text.find_last_not_of(" \t\n'");
    const std::string word = first == std::string::npos ? std::string() : text.substr(first, last - first + 1);
    if (word == "prefer-dark") {
        return DesktopColorScheme::Dark;
    }
    if (word == "prefer-light") {
        return DesktopColorScheme::Light;
    }
    if (word == "default") {
        return DesktopColorScheme::NoPreference;
    }
    return std::nullopt;
}

PortalDesktopAppearance::~PortalDesktopAppearance() {
    // Set before the join, as the signal loop ends only by this flag or a lost bus.
    _stop = true;
    if (_thread.joinable()) {
        _thread.join();
    }
}

void PortalDesktopAppearance::Watch(Listener listener) {
    // The thread stays joinable after Run has returned, so a second call is ignored even when
    // nothing is being followed any more.
    if (_thread.joinable()) {
        return;
    }
    _thread = std::thread([this, listener = std::move(listener)] { Run(listener); });
}

void PortalDesktopAppearance::Run(const Listener& listener) {
    DBusError error;
    dbus_error_init(&error);
    // A private connection of this thread's own: the shared one would be another library's too.
    // Only a bus that is there is used: libdbus would otherwise "autolaunch" one, forking this
    // threaded process to start a bus daemon that outlives the game.
    Connection bus;
    if (const std::optional<std::string> address = SessionBusAddress()) {
        bus.reset(dbus_connection_open_private(address->c_str(), &error));
        dbus_error_free(&error);
        // The bus accepts no other message from a connection before it is registered. Freeing the
        // error resets it, so the same variable serves both steps.
        if (bus && !dbus_bus_register(bus.get(), &error)) {
            bus.reset();
        }
        dbus_error_free(&error);
    }
    std::optional<unsigned> value;
    if (bus) {
        // Losing the bus should end the loop below, not the process, which libdbus can exit on a
        // disconnect.
        dbus_connection_set_exit_on_disconnect(bus.get(), false);
        value = ReadPortal(bus.get(), "ReadOne");
        if (!value) {
            value = ReadPortal(bus.get(), "Read"); // portals older than version 2
        }
    }
    // No bus, no answer and an undefined number all end here. GNOME's setting is reported once,
    // and nothing is followed afterwards.
    if (!value || !FromPortalValue(*value)) {
        const std::optional<std::string> gnome = GnomeSetting();
        const std::optional<DesktopColorScheme> scheme = gnome ? FromGnomeText(*gnome) : std::nullopt;
        engine::Log::Info(std::string("Colour scheme: no desktop portal on the session bus; ") +
                          (scheme ? "GNOME's setting is followed" : "light unless chosen"));
        Report(listener, scheme.value_or(DesktopColorScheme::NoPreference));
        return;
    }
    Report(listener, *FromPortalValue(*value));

    const std::string rule =
        std::string("type='signal',interface='") + kSettings + "',member='SettingChanged',path='" + kPortalPath + "'";
    dbus_error_init(&error);
    // Passing an error makes the call wait for the bus's answer, so a refused rule is known before
    // the loop starts.
    dbus_bus_add_match(bus.get(), rule.c_str(), &error);
    if (dbus_error_is_set(&error)) {
        engine::Log::Warning(std::string("Colour scheme: the desktop's changes cannot be followed: ") + error.message);
        dbus_error_free(&error);
        return;
    }
    // Returns after at most 200 ms without traffic, so the stop flag is seen soon; false means the
    // connection is gone, and the last reported scheme stands.
    while (!_stop && dbus_connection_read_write(bus.get(), kPollMilliseconds)) {
        // One read can bring in several messages, so the queue is emptied before sleeping again.
        while (Message message{dbus_connection_pop_message(bus.get())}) {
            if (!dbus_message_is_signal(message.get(), kSettings, "SettingChanged")) {
                continue;
            }
            DBusMessageIter iter;
            const char* ns = nullptr;
            const char* key = nullptr;
            if (!dbus_message_iter_init(message.get(), &iter) ||
                dbus_message_iter_get_arg_type(&iter) != DBUS_TYPE_STRING) {
                continue;
            }
            dbus_message_iter_get_basic(&iter, &ns);
            if (!dbus_message_iter_next(&iter) || dbus_message_iter_get_arg_type(&iter) != DBUS_TYPE_STRING) {
                continue;
            }
            dbus_message_iter_get_basic(&iter, &key);
            // The match rule names no setting, so changes to other settings arrive too and are
            // dropped here. Both strings belong to the message and are valid only while it lives.
            if (std::strcmp(ns, kNamespace) != 0 || std::strcmp(key, kKey) != 0 || !dbus_message_iter_next(&iter)) {
                continue;
            }
            if (const std::optional<unsigned> changed = UnsignedIn(iter)) {
                if (const std::optional<DesktopColorScheme> scheme = FromPortalValue(*changed)) {
                    Report(listener, *scheme);
                }
            }
        }
    }
}

} // namespace platform
