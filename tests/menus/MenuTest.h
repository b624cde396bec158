#pragma once
// The real scene through the game harness, on an ads network that never fills (every video fails
// to load, as on a phone without a connection), with the look-ups the menu tests share.

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <string_view>

#include "audio/AudioManager.h"
#include "data/GameDataManager.h"
#include "engine/Engine.h"
#include "shell/GameCanvasController.h"
#include "shell/GameManager.h"
#include "support/GameHarness.h"

namespace zelvoria::testing {

class MenuTest : public ::testing::Test {
protected:
    void SetUp() override { Restart(); }

    void Restart(HarnessOptions options = {}) {
        _game.reset();
        options.simulatedAds = true;
        options.adsFillRate = 0.0;
        _game = std::make_unique<GameHarness>(options);
    }

    // Ends the game now, before anything the test handed to it goes.
    void Stop() { _game.reset(); }

    [[nodiscard]] GameHarness& Game() { return *_game; }
    [[nodiscard]] GameManager& Manager() { return Game().Manager(); }
    [[nodiscard]] GameConfiguration& Configuration() { return *Manager().GetGameConfiguration(); }

    // Shows a screen as the game does (with its before-activate call) and lets a frame run.
    void Show(GameCanvasType type) {
        Manager().SwitchCanvas(type, true);
        Game().Frames(1);
    }

    template <class T>
    [[nodiscard]] T* Screen(GameCanvasType type) {
        return dynamic_cast<T*>(Manager().GetCanvas(type));
    }

    [[nodiscard]] std::string TextOf(std::string_view path) {
        engine::GameObject* object = Game().Find(path);
        auto* label = object != nullptr ? object->GetComponent<engine::Text>() : nullptr;
        return label != nullptr ? label->text : "<no label at " + std::string(path) + ">";
    }

    // How often a clip was started since the last ClearSounds.
    [[nodiscard]] int Started(std::string_view clip) {
        const auto& started = Game().Audio().StartedClips();
        return static_cast<int>(std::count(started.begin(), started.end(), clip));
    }
    void ClearSounds() { Game().Audio().ClearStartedClips(); }

    [[nodiscard]] bool IsSounding(std::string_view name) {
        if (AudioManager::instance == nullptr) {
            return false;
        }
        for (const Sound& sound : AudioManager::instance->sounds) {
            if (sound.name == name) {
                return sound.source != nullptr && sound.source->IsPlaying();
            }
        }
        for (const Sound& music : AudioManager::instance->backgroundMusics) {
            if (music.name == name) {
                return music.source != nullptr && music.source->IsPlaying();
            }
        }
        return false;
    }

    [[nodiscard]] std::string MessageShown() {
        if (!Game().IsShown("Canvas/PanelDisplayMessageWindow")) {
            return "";
        }
        return TextOf("Canvas/PanelDisplayMessageWindow/TextMessage");
    }

private:
    std::unique_ptr<GameHarness> _game;
};

} // namespace zelvoria::testing
