#pragma once
// A small scene drawn by the game's own renderer (the engine on SDL's offscreen driver) and
// captured frame by frame into a clip. Everything on it moves as a function of the clip's time,
// so the same build always draws the same frames.

#include <filesystem>
#include <functional>
#include <string>

#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/Render.h"
#include "engine/Text.h"
#include "engine/Vector2.h"

namespace clips {

struct ClipPlan {
    std::string file; // under the output folder
    int width = 270;  // pixels; the canvas is 540 × 960 units, so half size
    int height = 480;
    int framesPerSecond = 30;
    double seconds = 6;
    // Builds the scene under `root` and answers what moves it, called with the clip's time.
    std::function<std::function<void(double)>(engine::GameObject* root)> build;
};

// Renders and encodes one clip; throws std::runtime_error on failure.
void RecordClip(const ClipPlan& plan, const std::filesystem::path& outFolder);

// Scene helpers, in canvas units (540 × 960 for a full clip), centre-anchored.
engine::GameObject* Box(engine::GameObject* parent, const std::string& name, engine::Vector2 position,
                        engine::Vector2 size);
engine::Image* Picture(engine::GameObject* parent, const std::string& name, engine::Vector2 position,
                       engine::Vector2 size, engine::Color color, engine::SpritePtr sprite = nullptr);
engine::Text* Label(engine::GameObject* parent, const std::string& name, engine::Vector2 position, engine::Vector2 size,
                    const std::string& text, float fontSize, engine::Color color);
// A disc or a ring (`thickness` of the radius, 1 for a disc), white, antialiased: tint it.
engine::SpritePtr Round(int diameter, float thickness);
engine::SpritePtr LoadPicture(const std::filesystem::path& file);

// Eases for a value of 0..1.
double Clamp01(double t);
double OutBack(double t);
double OutQuad(double t);
// 0 before `start`, 1 after start + duration, eased between.
double Phase(double t, double start, double duration, double (*ease)(double) = OutQuad);

} // namespace clips
