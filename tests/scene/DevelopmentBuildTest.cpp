// The development build on the real scene: its short remove-ads parameters are in force before
// anything reads the stored record.

#include <gtest/gtest.h>

#include <chrono>
#include <memory>

#include "data/GameDataManager.h"
#include "support/GameHarness.h"

namespace zelvoria::testing {
namespace {

TEST(DevelopmentBuild, AStoredAdFreePeriodRunsForTheShortDuration) {
    std::shared_ptr<platform::MemoryPreferencesStore> store;
    {
        GameHarness production;
        for (int i = 0; i < 5; ++i) {
            GameDataManager::IncrementRemoveAdsFor24HoursWatchCounter();
        }
        ASSERT_TRUE(GameDataManager::IsAllAdsRemovedFor24Hours());
        store = production.SharedStore();
    }
    HarnessOptions options;
    options.prodRelease = false;
    options.store = store;
    GameHarness development(options);
    const platform::LocalDateTime now = development.Clock().Now();
    EXPECT_TRUE(GameDataManager::IsAllAdsRemovedFor24Hours());
    // Two minutes from when it began, not a day.
    EXPECT_TRUE(GameDataManager::GetRemoveAdsFor24HoursEndTime() <= now + std::chrono::minutes(2));
    EXPECT_TRUE(GameDataManager::GetRemoveAdsFor24HoursEndTime() > now);
}

} // namespace
} // namespace zelvoria::testing
