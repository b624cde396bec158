/*
 * Sprite loads go straight to a file catalogue, except those under the fetched folder, which are
 * held until the page has brought the picture. LoadSpriteAsync parks the completion and asks the
 * page for the file under a token. The page answers through zelvoria_web_resource_fetched, Fetched
 * posts that answer to the main thread, and Arrive releases the parked completions. Pictures and
 * open fetches sit in one shared State, which the posted answer reaches through a weak pointer.
 */
#include "platform/web/WebAssetCatalogue.h"

#include "engine/Log.h"
#include "platform/web/BrowserCalls.h"

#include <utility>

namespace platform::web {
namespace {

// The page's fetches answer the one catalogue of the page.
WebAssetCatalogue*& PagesCatalogue() {
    static WebAssetCatalogue* catalogue = nullptr;
    return catalogue;
}

} // namespace

WebAssetCatalogue::WebAssetCatalogue(const MainThreadPoster& postToMainThread, FileAssetCatalogueOptions options,
                                     PictureCheck check)
    : _post(postToMainThread), _check(std::move(check)),
      _root(options.resourcesRoot.empty() ? FileAssetCatalogue::DefaultResourcesRoot() : options.resourcesRoot),
      _state(std::make_shared<State>()), _files(postToMainThread, options) {
    PagesCatalogue() = this;
}

WebAssetCatalogue::~WebAssetCatalogue() {
    // A catalogue built later has taken the slot over, and the end of an older one must not clear
    // it.
    if (PagesCatalogue() == this) {
        PagesCatalogue() = nullptr;
    }
}

void WebAssetCatalogue::LoadSpriteAsync(const std::string& reference, SpriteCompletion completion) {
    // Searching backwards from position 0 can match at the start alone, so this is a prefix test.
    if (reference.rfind(kFetchedFolder, 0) != 0) {
        _files.LoadSpriteAsync(reference, std::move(completion));
        return;
    }
    // A new entry starts as Fetching, so the first load queues its completion below like any later
    // one, and `first` decides who starts the fetch.
    const auto [it, first] = _state->pictures.try_emplace(reference);
    Picture& picture = it->second;
    switch (picture.arrival) {
    case Arrival::Arrived: _files.LoadSpriteAsync(reference, std::move(completion)); return;
    case Arrival::Refused: Answer(reference, std::move(completion)); return;
    case Arrival::Fetching: picture.waiting.push_back(std::move(completion)); break;
    }
    if (first) {
        const int token = _state->nextToken++;
        // Recorded before the page is asked, so the answer finds its token.
        _state->fetches[token] = reference;
        zelvoria_web_fetch_resource(reference.c_str(), token);
    }
}

void WebAssetCatalogue::Fetched(int token, const std::string& failure) {
    // The State goes with the catalogue, so a failed lock means `this` is gone too and must not be
    // touched.
    _post([weak = std::weak_ptr<State>(_state), this, token, failure] {
        const std::shared_ptr<State> state = weak.lock();
        if (!state) {
            return;
        }
        const auto fetch = state->fetches.find(token);
        // A token is good for one answer: a repeated or unknown one ends here.
        if (fetch == state->fetches.end()) {
            return;
        }
        const std::string reference = std::move(fetch->second);
        state->fetches.erase(fetch);
        Arrive(reference, failure);
    });
}

void WebAssetCatalogue::Arrive(const std::string& reference, const std::string& failure) {
    const auto it = _state->pictures.find(reference);
    if (it == _state->pictures.end()) {
        return;
    }
    // Taken out of the entry first, because the failure path erases the entry while these loads
    // still need an answer.
    std::vector<SpriteCompletion> waiting = std::move(it->second.waiting);
    if (!failure.empty()) {
        // Not here now (the network gone, the server refusing): the next load of it tries again.
        engine::Log::Warning("The picture " + reference + " cannot be fetched: " + failure);
        _state->pictures.erase(it);
        for (SpriteCompletion& completion : waiting) {
            SpriteLoadResult result;
            result.reference = reference;
            result.error = "not fetched (" + failure + ")";
            _post([completion = std::move(completion), result] { completion(result); });
        }
        return;
    }
    if (std::optional<std::string> problem = _check ? _check(_root / reference) : std::nullopt) {
        // Refused for good, in the words start-up would have used, as the desktop refuses it at start.
        it->second.arrival = Arrival::Refused;
        it->second.problem = reference + " is " + *problem;
        engine::Log::Error("The picture " + it->second.problem);
        for (SpriteCompletion& completion : waiting) {
            Answer(reference, std::move(completion));
        }
        return;
    }
    it->second.arrival = Arrival::Arrived;
    for (SpriteCompletion& completion : waiting) {
        _files.LoadSpriteAsync(reference, std::move(completion));
    }
}

void WebAssetCatalogue::Answer(const std::string& reference, SpriteCompletion completion) const {
    SpriteLoadResult result;
    result.reference = reference;
    // at() needs an existing entry; both callers have just found one.
    result.error = _state->pictures.at(reference).problem;
    _post([completion = std::move(completion), result] { completion(result); });
}

} // namespace platform::web

// Called by the page (WebPage.js) when a fetch it was asked for ends.
extern "C" void zelvoria_web_resource_fetched(int token, const char* failure) {
    if (platform::web::WebAssetCatalogue* catalogue = platform::web::PagesCatalogue()) {
        catalogue->Fetched(token, failure != nullptr ? failure : "");
    }
}
