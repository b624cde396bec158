/*
 * Answers start-up and load calls with a fixed failure, delivered on a worker thread. Each report
 * is posted to the AdsWorker and then flushed, which makes the call wait for its callback. The
 * banner views use the same worker but hold it weakly, so they do not keep it alive. The screen
 * size is stored only to work out banner sizes.
 */
#include "platform/ads/NoAdsClient.h"

#include <vector>

namespace platform {

namespace {

AdError Unavailable() { return AdError{NoAdsClient::kUnavailableCode, std::string(NoAdsClient::kUnavailableMessage)}; }

// A banner view that never gets an ad. Its handlers are only touched on the caller's thread: a
// load hands copies of them to the worker.
class NoAdsBannerView final : public IBannerView {
public:
    NoAdsBannerView(std::weak_ptr<AdsWorker> worker, std::string adUnitId, AdSize size, AdPosition position)
        : _worker(std::move(worker)), _adUnitId(std::move(adUnitId)), _size(size), _position(position) {}

    [[nodiscard]] const std::string& AdUnitId() const override { return _adUnitId; }
    [[nodiscard]] AdSize GetAdSize() const override { return _size; }
    [[nodiscard]] AdPosition GetPosition() const override { return _position; }

    void LoadAd(const AdRequest&) override {
        // The lock keeps the worker alive through Post and Flush. It yields null once the client
        // has released the worker, and the load then ends without a report.
        std::shared_ptr<AdsWorker> worker = _worker.lock();
        if (_destroyed || _failedHandlers.empty() || !worker) {
            return;
        }
        worker->Post([handlers = _failedHandlers] {
            for (const auto& handler : handlers) {
                handler(Unavailable());
            }
        });
        worker->Flush();
    }

    void Show() override {}
    void Hide() override {}

    void Destroy() override {
        _destroyed = true;
        // Also frees whatever the handlers captured; `_destroyed` keeps later ones from being
        // stored.
        _failedHandlers.clear();
    }

    void AddBannerAdLoadedHandler(std::function<void()>) override {}

    void AddBannerAdLoadFailedHandler(std::function<void(const AdError&)> handler) override {
        if (!_destroyed) {
            _failedHandlers.push_back(std::move(handler));
        }
    }

private:
    std::weak_ptr<AdsWorker> _worker;
    std::string _adUnitId;
    AdSize _size;
    AdPosition _position;
    bool _destroyed = false;
    std::vector<std::function<void(const AdError&)>> _failedHandlers;
};

} // namespace

NoAdsClient::NoAdsClient() : _worker(std::make_shared<AdsWorker>()) {}

// Stop runs the reports still queued and joins the thread before the members go away.
NoAdsClient::~NoAdsClient() { _worker->Stop(); }

void NoAdsClient::Initialize(InitializationCallback onComplete) {
    if (!onComplete) {
        return;
    }
    _worker->Post([onComplete = std::move(onComplete)] {
        onComplete(InitializationStatus{false, std::string(kUnavailableMessage)});
    });
    // The callback must not wait for the calling thread, which is blocked here until it returns.
    // If the call itself came from a callback, Flush returns at once and the report follows later.
    _worker->Flush();
}

void NoAdsClient::LoadRewardedAd(const std::string&, const AdRequest&, RewardedAdLoadCallback onLoaded) {
    if (!onLoaded) {
        return;
    }
    _worker->Post([onLoaded = std::move(onLoaded)] { onLoaded(nullptr, Unavailable()); });
    _worker->Flush();
}

void NoAdsClient::LoadInterstitialAd(const std::string&, const AdRequest&, InterstitialAdLoadCallback onLoaded) {
    if (!onLoaded) {
        return;
    }
    _worker->Post([onLoaded = std::move(onLoaded)] { onLoaded(nullptr, Unavailable()); });
    _worker->Flush();
}

BannerViewPtr NoAdsClient::CreateBannerView(const std::string& adUnitId, AdSize size, AdPosition position) {
    // The full-width marker is replaced now, so a later SetScreenSize does not resize this view;
    // with the default screen it becomes 540.
    if (size.width == AdSize::FullWidth) {
        size.width = _screenWidth;
    }
    return std::make_shared<NoAdsBannerView>(_worker, adUnitId, size, position);
}

AdSize NoAdsClient::GetCurrentOrientationAnchoredAdaptiveBannerAdSizeWithWidth(int width) const {
    return AdSize::AnchoredAdaptive(width, _screenWidth, _screenHeight);
}

void NoAdsClient::SetScreenSize(int width, int height) {
    _screenWidth = width;
    _screenHeight = height;
}

} // namespace platform
