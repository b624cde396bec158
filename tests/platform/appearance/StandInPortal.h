/*
 * Gives the appearance tests a session bus and a portal of their own, so that they do not depend
 * on the desktop they run on. The bus starts a daemon as a child process, waits until it answers
 * and points the session address variable at it. The portal reads that variable when it is
 * constructed, so a bus must be up before it and should outlive it. From then on a worker thread
 * answers calls while the test's thread announces changes, and one mutex guards the colour scheme
 * both of them use.
 */
#pragma once
// A private session bus of the test's own (Debian's dbus-daemon) and, on it, a stand-in for the
// desktop portal's Settings interface: it answers Read and ReadOne for the appearance's
// color-scheme and announces a change with SettingChanged, as the real portal does.

#include <dbus/dbus.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <mutex>
#include <optional>
#include <string>
#include <thread>

// POSIX leaves this declaration to the program. It is passed on so that the daemon inherits the
// test's environment.
extern char** environ;

namespace zelvoria::testing {

// dbus-daemon on a socket in a fresh folder; DBUS_SESSION_BUS_ADDRESS points at it while it lives.
class PrivateSessionBus {
public:
    PrivateSessionBus() {
        // The process id keeps test programs running side by side apart, the random number the
        // buses within one program.
        _folder = std::filesystem::temp_directory_path() /
                  ("zelvoria-bus-" + std::to_string(getpid()) + "-" + std::to_string(std::rand()));
        std::filesystem::create_directories(_folder);
        _address = "unix:path=" + (_folder / "bus").string();
        // Needs a variable of its own: argv points into this string, which must live until the
        // daemon has been spawned.
        const std::string addressOption = "--address=" + _address;
        // With --nofork the daemon stays the very process that was spawned, so _daemon is the id
        // the destructor has to signal and wait for.
        char* argv[] = {
            const_cast<char*>("dbus-daemon"), const_cast<char*>("--session"),           const_cast<char*>("--nofork"),
            const_cast<char*>("--nopidfile"), const_cast<char*>(addressOption.c_str()), nullptr};
        // Returns an error number instead of setting errno. Zero in _daemon then marks that there
        // is no child, and IsUp says false.
        if (posix_spawnp(&_daemon, "dbus-daemon", nullptr, nullptr, argv, environ) != 0) {
            _daemon = 0;
            return;
        }
        // Wait for the daemon to take connections (the event itself, with a generous bound): its
        // socket can be there a moment before it listens.
        const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(30);
        // The assignment is meant: _up keeps the result of the last probe, so it is still false
        // when the time runs out.
        while (!(_up = AcceptsConnections()) && std::chrono::steady_clock::now() < giveUp) {
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        if (const char* old = std::getenv("DBUS_SESSION_BUS_ADDRESS")) {
            _previous = old;
        }
        setenv("DBUS_SESSION_BUS_ADDRESS", _address.c_str(), 1);
    }
    ~PrivateSessionBus() {
        if (_previous) {
            setenv("DBUS_SESSION_BUS_ADDRESS", _previous->c_str(), 1);
        } else {
            unsetenv("DBUS_SESSION_BUS_ADDRESS");
        }
        // The check matters, because kill with process id 0 would signal the test's whole process
        // group. Waiting for the child leaves no zombie and makes sure the daemon has ended before
        // its folder is removed.
        if (_daemon > 0) {
            kill(_daemon, SIGTERM);
            int status = 0;
            waitpid(_daemon, &status, 0);
        }
        // Takes the error of a failed removal, which would otherwise be thrown out of the
        // destructor.
        std::error_code ignored;
        std::filesystem::remove_all(_folder, ignored);
    }
    // A copy would signal the same daemon and remove the same folder a second time.
    PrivateSessionBus(const PrivateSessionBus&) = delete;
    PrivateSessionBus& operator=(const PrivateSessionBus&) = delete;

    [[nodiscard]] bool IsUp() const { return _daemon > 0 && _up; }
    // The folder of the bus's socket, named "bus" as in a user session's runtime folder.
    [[nodiscard]] const std::filesystem::path& Folder() const { return _folder; }

private:
    // Registering takes an answer from the daemon, so success proves that it serves clients and
    // not merely that the socket file exists.
    [[nodiscard]] bool AcceptsConnections() const {
        if (!std::filesystem::exists(_folder / "bus")) {
            return false;
        }
        DBusError error;
        dbus_error_init(&error);
        // A private connection, so that libdbus does not share the probe with code that later
        // opens the same address. A private one must be closed before its last reference is
        // dropped.
        DBusConnection* probe = dbus_connection_open_private(_address.c_str(), &error);
        // Also resets the error to its initial state, so it can be used again for the
        // registration.
        dbus_error_free(&error);
        if (probe == nullptr) {
            return false;
        }
        const bool registered = dbus_bus_register(probe, &error) != 0;
        dbus_error_free(&error);
        dbus_connection_close(probe);
        dbus_connection_unref(probe);
        return registered;
    }

    std::filesystem::path _folder;
    std::string _address;
    bool _up = false;
    std::optional<std::string> _previous;
    pid_t _daemon = 0;
};

class StandInPortal {
public:
    explicit StandInPortal(unsigned colorScheme) : _colorScheme(colorScheme) {
        DBusError error;
        dbus_error_init(&error);
        // Opened by the address of this moment's bus: libdbus keeps the first session address it
        // saw, which is an earlier test's bus.
        const char* address = std::getenv("DBUS_SESSION_BUS_ADDRESS");
        _bus = address == nullptr ? nullptr : dbus_connection_open_private(address, &error);
        dbus_error_free(&error);
        if (_bus == nullptr) {
            return;
        }
        // On this early return no thread has been started and IsServing stays false; the
        // destructor still closes the connection.
        if (!dbus_bus_register(_bus, &error)) {
            dbus_error_free(&error);
            return;
        }
        // Otherwise libdbus may end the whole test program when the bus goes away.
        dbus_connection_set_exit_on_disconnect(_bus, false);
        // Without queueing, a name that already has an owner is refused at once. Only the primary
        // owner counts as serving, since calls to the name go to that connection.
        const int owned =
            dbus_bus_request_name(_bus, "org.freedesktop.portal.Desktop", DBUS_NAME_FLAG_DO_NOT_QUEUE, &error);
        dbus_error_free(&error);
        _named = owned == DBUS_REQUEST_NAME_REPLY_PRIMARY_OWNER;
        // Started last, when the members the thread uses are all set.
        _thread = std::thread([this] { Serve(); });
    }
    ~StandInPortal() {
        // Serve looks at the flag between waits of at most 20 ms, so the join is short. It has to
        // come before the close, because the thread is still using the connection.
        _stop = true;
        if (_thread.joinable()) {
            _thread.join();
        }
        if (_bus != nullptr) {
            dbus_connection_close(_bus);
            dbus_connection_unref(_bus);
        }
    }
    StandInPortal(const StandInPortal&) = delete;
    StandInPortal& operator=(const StandInPortal&) = delete;

    [[nodiscard]] bool IsServing() const { return _named; }
    // Counts only reads of the colour scheme answered with a value, not calls answered with an
    // error.
    [[nodiscard]] int ReadsAnswered() const { return _reads; }

    // The desktop's preference changes: 0 no preference, 1 dark, 2 light.
    void Change(unsigned colorScheme) {
        // Holding the lock over both the new value and its signal keeps Serve from answering with
        // the old value after the change has been announced. Needs an open connection, so check
        // IsServing first.
        std::lock_guard lock(_mutex);
        _colorScheme = colorScheme;
        DBusMessage* signal = dbus_message_new_signal("/org/freedesktop/portal/desktop",
                                                      "org.freedesktop.portal.Settings", "SettingChanged");
        const char* ns = "org.freedesktop.appearance";
        const char* key = "color-scheme";
        DBusMessageIter iter;
        dbus_message_iter_init_append(signal, &iter);
        dbus_message_iter_append_basic(&iter, DBUS_TYPE_STRING, &ns);
        dbus_message_iter_append_basic(&iter, DBUS_TYPE_STRING, &key);
        // A change carries its value in a single variant, as the answer to ReadOne does.
        AppendValue(iter, colorScheme, 1);
        dbus_connection_send(_bus, signal, nullptr);
        // Sends the signal out now instead of leaving it queued until the worker next writes.
        dbus_connection_flush(_bus);
        dbus_message_unref(signal);
    }

private:
    // `depth` variants around the number: ReadOne answers v(u), the old Read v(v(u)).
    static void AppendValue(DBusMessageIter& iter, unsigned value, int depth) {
        // The innermost step writes the number itself. For value 1 and depth 2 the calls open a
        // variant holding "v", in it one holding "u", write 1 and close both again, the inner one
        // first.
        if (depth == 0) {
            const dbus_uint32_t number = value;
            dbus_message_iter_append_basic(&iter, DBUS_TYPE_UINT32, &number);
            return;
        }
        DBusMessageIter variant;
        // The signature names what the variant will hold: the number at depth 1, another variant
        // at greater depths.
        dbus_message_iter_open_container(&iter, DBUS_TYPE_VARIANT, depth == 1 ? "u" : "v", &variant);
        AppendValue(variant, value, depth - 1);
        dbus_message_iter_close_container(&iter, &variant);
    }

    void Serve() {
        // Waits without the lock, so Change can get in between. It returns false once the
        // connection is lost, which ends the thread as well.
        while (!_stop && dbus_connection_read_write(_bus, 20)) {
            std::lock_guard lock(_mutex);
            // One wait can bring in several messages, so the queue is emptied before the next one.
            while (DBusMessage* call = dbus_connection_pop_message(_bus)) {
                const bool readOne = dbus_message_is_method_call(call, "org.freedesktop.portal.Settings", "ReadOne");
                const bool read = dbus_message_is_method_call(call, "org.freedesktop.portal.Settings", "Read");
                const char* ns = nullptr;
                const char* key = nullptr;
                // The order keeps the strings from being built out of null pointers: they are
                // compared only after both arguments have been read.
                if ((readOne || read) &&
                    dbus_message_get_args(call, nullptr, DBUS_TYPE_STRING, &ns, DBUS_TYPE_STRING, &key,
                                          DBUS_TYPE_INVALID) &&
                    std::string(ns) == "org.freedesktop.appearance" && std::string(key) == "color-scheme") {
                    DBusMessage* reply = dbus_message_new_method_return(call);
                    DBusMessageIter iter;
                    dbus_message_iter_init_append(reply, &iter);
                    AppendValue(iter, _colorScheme, readOne ? 1 : 2);
                    dbus_connection_send(_bus, reply, nullptr);
                    dbus_message_unref(reply);
                    ++_reads;
                } else if (dbus_message_get_type(call) == DBUS_MESSAGE_TYPE_METHOD_CALL) {
                    // Other method calls get an error at once, so their callers need not wait for
                    // a timeout. Signals and replies that arrive here are dropped without an
                    // answer.
                    DBusMessage* reply = dbus_message_new_error(call, "org.freedesktop.portal.Error.NotFound",
                                                                "not a setting this stand-in knows");
                    dbus_connection_send(_bus, reply, nullptr);
                    dbus_message_unref(reply);
                }
                // Popping a message hands over its reference, so it is released whichever branch
                // was taken.
                dbus_message_unref(call);
            }
        }
    }

    DBusConnection* _bus = nullptr;
    // Set before the thread starts and not changed after that, so it is read without the lock.
    bool _named = false;
    std::thread _thread;
    std::atomic<bool> _stop{false};
    std::atomic<int> _reads{0};
    std::mutex _mutex;
    // Read and changed under _mutex once the thread is running.
    unsigned _colorScheme;
};

} // namespace zelvoria::testing
