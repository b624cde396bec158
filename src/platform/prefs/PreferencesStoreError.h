#pragma once

#include <stdexcept>
#include <string>

namespace platform {

// The preferences store could not be opened, read or written. The message names the file and the
// cause. Unreadable means the file itself is not a store this game can use (not a database, cut
// short, a table of another shape, a folder or a link where the file should be): waiting will not
// mend it, moving it aside will. Unavailable is everything else (a full disk, a read-only folder,
// missing rights, a busy file): the file may be fine and must be left where it is.
class PreferencesStoreError : public std::runtime_error {
public:
    // NoSpace: the disk is full; the store stays open and usable, and a later write can succeed.
    enum class Fault { Unavailable, Unreadable, NoSpace };

    explicit PreferencesStoreError(const std::string& what, Fault fault = Fault::Unavailable)
        : std::runtime_error(what), _fault(fault) {}

    [[nodiscard]] Fault GetFault() const { return _fault; }
    [[nodiscard]] bool IsUnreadable() const { return _fault == Fault::Unreadable; }
    [[nodiscard]] bool IsNoSpace() const { return _fault == Fault::NoSpace; }

private:
    Fault _fault;
};

} // namespace platform
