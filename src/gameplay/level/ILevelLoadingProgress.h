#pragma once

#include <cstdint>

namespace zelvoria {

// Told how far the loading of a level's pictures has come (the level loading panel).
class ILevelLoadingProgress {
public:
    virtual ~ILevelLoadingProgress() = default;
    virtual void SetProggress(std::int32_t current, std::int32_t all) = 0;
};

} // namespace zelvoria
