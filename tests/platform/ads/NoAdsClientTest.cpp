/*
 * Checks a client that has no ads to give: each kind of load must end in the fixed unavailable
 * message, and initialisation must report not ready. Callbacks run on another thread, so they
 * write into an Outcome or a local under a mutex. The test body can read the result without
 * waiting, because the client finishes its report before the call returns. The last test covers
 * the cases where no report may come at all.
 */
#include <gtest/gtest.h>

#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "platform/ads/NoAdsClient.h"

using platform::AdError;
using platform::AdPosition;
using platform::AdRequest;
using platform::AdSize;
using platform::InterstitialAdPtr;
using platform::NoAdsClient;
using platform::RewardedAdPtr;

namespace {

struct Outcome {
    std::mutex mutex;
    std::vector<std::string> messages;
    std::vector<std::thread::id> threads;
    bool anyAd = false;

    // A report without an error is stored as an empty string, so an unexpected success also lands
    // in messages and breaks the comparison with three failure texts.
    void Add(bool gotAd, const std::optional<AdError>& error) {
        std::lock_guard lock(mutex);
        anyAd = anyAd || gotAd;
        messages.push_back(error ? error->message : "");
        threads.push_back(std::this_thread::get_id());
    }
};

TEST(NoAdsClient, EveryLoadFailsWithItsMessageFromAnotherThreadBeforeTheCallReturns) {
    NoAdsClient client;
    Outcome outcome;
    client.LoadRewardedAd("ca-app-pub-3940256099942544/5224354917", AdRequest{},
                          [&](RewardedAdPtr ad, std::optional<AdError> error) { outcome.Add(ad != nullptr, error); });
    client.LoadInterstitialAd(
        "id_for_ad_type_not_set", AdRequest{},
        [&](InterstitialAdPtr ad, std::optional<AdError> error) { outcome.Add(ad != nullptr, error); });
    auto banner = client.CreateBannerView("banner", AdSize::Banner(), AdPosition::Bottom);
    banner->AddBannerAdLoadedHandler([&] { outcome.Add(true, std::nullopt); });
    // Both handlers go on before LoadAd because the failure is reported inside that call.
    banner->AddBannerAdLoadFailedHandler([&](const AdError& error) { outcome.Add(false, error); });
    banner->LoadAd(AdRequest{});

    std::lock_guard lock(outcome.mutex);
    EXPECT_FALSE(outcome.anyAd);
    const std::string expected(NoAdsClient::kUnavailableMessage);
    EXPECT_EQ(outcome.messages, (std::vector<std::string>{expected, expected, expected}));
    for (const auto id : outcome.threads) {
        EXPECT_NE(id, std::this_thread::get_id());
    }
}

TEST(NoAdsClient, InitialisesNotReadyAndKeepsTheRequestConfiguration) {
    NoAdsClient client;
    std::mutex mutex;
    // Being optional, this tells a callback that never ran (empty) from one that reported false;
    // an empty optional does not equal false in the check below.
    std::optional<bool> ready;
    client.Initialize([&](const platform::InitializationStatus& status) {
        std::lock_guard lock(mutex);
        ready = status.ready;
    });
    {
        std::lock_guard lock(mutex);
        EXPECT_EQ(ready, false);
    }
    client.SetRequestConfiguration(
        client.GetRequestConfiguration().ToBuilder().SetMaxAdContentRating(platform::MaxAdContentRating::G).Build());
    EXPECT_EQ(client.GetRequestConfiguration().GetMaxAdContentRating(), platform::MaxAdContentRating::G);
}

TEST(NoAdsClient, DestroyedBannerAndBannerOutlivingTheClientReportNothing) {
    Outcome outcome;
    // Declared outside the block so that it outlives the client. The outcome stands before both,
    // which keeps the handlers' references valid to the end.
    platform::BannerViewPtr survivor;
    {
        NoAdsClient client;
        auto destroyed = client.CreateBannerView("banner", AdSize::Banner(), AdPosition::Bottom);
        destroyed->AddBannerAdLoadFailedHandler([&](const AdError& error) { outcome.Add(false, error); });
        destroyed->Destroy();
        destroyed->LoadAd(AdRequest{});
        survivor = client.CreateBannerView("banner", AdSize::Banner(), AdPosition::Bottom);
        survivor->AddBannerAdLoadFailedHandler([&](const AdError& error) { outcome.Add(false, error); });
    }
    survivor->LoadAd(AdRequest{});
    std::lock_guard lock(outcome.mutex);
    EXPECT_TRUE(outcome.messages.empty());
}

} // namespace
