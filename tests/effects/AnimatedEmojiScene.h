#pragma once
// A headless engine with a scripted asset catalogue behind every animated emoji player. Frames
// are named "<sheet>:<index>" so a test can tell which picture is up.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "effects/ImageAnimatedGif.h"
#include "engine/Engine.h"
#include "platform/assets/ScriptedAssetCatalogue.h"
#include "platform/headless/HeadlessEngine.h"

namespace effects_testing {

inline std::string FolderOf(const std::string& sheet) { return "noto-emoji-animation/" + sheet + "/"; }

inline std::string FrameName(const std::string& sheet, int index) { return sheet + ":" + std::to_string(index); }

inline std::vector<engine::SpritePtr> Frames(const std::string& sheet, int count) {
    std::vector<engine::SpritePtr> frames;
    for (int i = 0; i < count; ++i) {
        auto sprite = std::make_shared<engine::Sprite>();
        sprite->name = FrameName(sheet, i);
        sprite->width = 2;
        sprite->height = 2;
        sprite->rgba.assign(16, 255);
        sprite->id = engine::Sprite::NextId();
        frames.push_back(std::move(sprite));
    }
    return frames;
}

inline std::string Shown(const engine::Image& image) { return image.sprite ? image.sprite->name : "<none>"; }

class AnimatedEmojiScene : public ::testing::Test {
protected:
    explicit AnimatedEmojiScene(double frameSeconds) : headless(540, 960, frameSeconds) {
        zelvoria::ImageAnimatedGif::SetAssetCatalogue(&catalogue);
    }
    ~AnimatedEmojiScene() override { zelvoria::ImageAnimatedGif::SetAssetCatalogue(nullptr); }

    void AddSheet(const std::string& sheet, int frames) { catalogue.SetFolder(FolderOf(sheet), Frames(sheet, frames)); }

    // A player on an image of a new object; `texture` empty: no sheet at first activation.
    zelvoria::ImageAnimatedGif* MakePlayer(const std::string& texture, engine::GameObject* parent = nullptr) {
        auto* object = engine::GameObject::Create("Player", parent);
        object->SetActive(false); // settings first, as a scene would hold them
        image = object->AddComponent<engine::Image>();
        auto* player = object->AddComponent<zelvoria::ImageAnimatedGif>();
        player->_texture = texture;
        return player;
    }

    // Lets the catalogue answer every request; the answers run in the next frame.
    void DeliverFrames() {
        catalogue.CompleteAll();
        headless.AdvanceFrames(1);
    }

    platform::ScriptedAssetCatalogue catalogue{
        [](std::function<void()> task) { engine::MainThread::Post(std::move(task)); }};
    platform::HeadlessEngine headless;
    engine::Image* image = nullptr;
};

} // namespace effects_testing
