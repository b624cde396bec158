#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace platform {

// One ad request as it goes to the network. The game always sends an empty one; every request
// built is a distinct object with its own serial, so a client (and a test) can tell whether a
// load was given a fresh request or a reused one.
class AdRequest {
public:
    AdRequest();

    [[nodiscard]] std::uint64_t Serial() const { return _serial; }
    [[nodiscard]] const std::vector<std::string>& Keywords() const { return _keywords; }
    [[nodiscard]] const std::map<std::string, std::string>& Extras() const { return _extras; }

    void AddKeyword(std::string keyword) { _keywords.push_back(std::move(keyword)); }
    void AddExtra(std::string key, std::string value) { _extras[std::move(key)] = std::move(value); }

private:
    std::uint64_t _serial;
    std::vector<std::string> _keywords;
    std::map<std::string, std::string> _extras;
};

} // namespace platform
