/*
 * Renders a planned scene offscreen, one tick for each video frame, and passes every captured
 * picture to a video encoder. The plan's build function fills the canvas, with Box, Picture, Label
 * and Round as its building blocks, and returns a function that positions everything for a given
 * time. RecordClip calls that function before each tick. Phase and the easing functions turn the
 * clip's time into progress values for it.
 */
#include "ClipStage.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <stdexcept>

#include "engine/Canvas.h"
#include "engine/RectTransform.h"
#include "engine/Runtime.h"
#include "platform/headless/FixedFrameClock.h"
#include "platform/headless/ScriptedInput.h"
#include "platform/image/Png.h"
#include "platform/sdl/SdlRenderer.h"
#include "platform/sdl/SdlWindow.h"
#include "platform/video/ffmpeg/VideoClipWriter.h"

namespace clips {

// The window, renderer, input and clock are declared before the runtime that is built on them, so
// they are destroyed after it.
void RecordClip(const ClipPlan& plan, const std::filesystem::path& outFolder) {
    platform::SdlWindowOptions windowOptions;
    windowOptions.width = plan.width;
    windowOptions.height = plan.height;
    windowOptions.offscreen = true;
    platform::SdlWindow window(windowOptions);
    platform::SdlRenderer renderer(window);
    platform::ScriptedInput input;
    platform::FixedFrameClock clock(1.0 / plan.framesPerSecond);
    engine::Runtime runtime(renderer, input, clock);

    std::function<void(double)> move;
    runtime.LoadScene([&] {
        auto* root = engine::GameObject::Create("Canvas");
        auto* canvas = root->AddComponent<engine::Canvas>();
        // Two canvas units to a pixel: a plan 360 pixels high is laid out in 720 units.
        canvas->referenceResolution = {static_cast<float>(plan.width * 2), static_cast<float>(plan.height * 2)};
        move = plan.build(root);
    });

    platform::VideoClipSettings settings;
    settings.width = plan.width;
    settings.height = plan.height;
    settings.framesPerSecond = plan.framesPerSecond;
    std::filesystem::create_directories(outFolder);
    platform::VideoClipWriter writer(outFolder / plan.file, settings);
    // Six seconds at 30 frames per second give 180 frames, at times 0 to 179/30. The end time
    // itself is not drawn, so a motion should finish at least one frame earlier.
    const int frames = static_cast<int>(std::lround(plan.seconds * plan.framesPerSecond));
    for (int frame = 0; frame < frames; ++frame) {
        // Must come before Tick, so that the captured picture shows the positions for its own time
        // and not those of the frame before.
        move(static_cast<double>(frame) / plan.framesPerSecond);
        runtime.Tick();
        const std::optional<engine::CapturedImage> image = renderer.CaptureFrame();
        // The writer was set up for the plan's size, so a picture of another size must not reach
        // it.
        if (!image || image->width != plan.width || image->height != plan.height) {
            throw std::runtime_error("The offscreen renderer gave no frame of " + std::to_string(plan.width) + "x" +
                                     std::to_string(plan.height) + " for " + plan.file);
        }
        writer.AddRgbFrame(image->rgb);
    }
    writer.Finish();
}

engine::GameObject* Box(engine::GameObject* parent, const std::string& name, engine::Vector2 position,
                        engine::Vector2 size) {
    auto* object = engine::GameObject::Create(name, parent);
    object->transform()->anchoredPosition = position;
    object->transform()->sizeDelta = size;
    return object;
}

engine::Image* Picture(engine::GameObject* parent, const std::string& name, engine::Vector2 position,
                       engine::Vector2 size, engine::Color color, engine::SpritePtr sprite) {
    auto* image = Box(parent, name, position, size)->AddComponent<engine::Image>();
    image->color = color;
    image->sprite = std::move(sprite);
    // Tests image->sprite because the parameter has just been moved from. Without a sprite the
    // picture is a plain coloured box that fills its whole size.
    image->preserveAspect = image->sprite != nullptr;
    return image;
}

engine::Text* Label(engine::GameObject* parent, const std::string& name, engine::Vector2 position, engine::Vector2 size,
                    const std::string& text, float fontSize, engine::Color color) {
    auto* label = Box(parent, name, position, size)->AddComponent<engine::Text>();
    label->text = text;
    label->fontSize = fontSize;
    label->color = color;
    label->bold = true;
    return label;
}

// Each pixel's alpha comes from the distance d between its centre and the middle, with a ramp one
// pixel wide at each edge. For diameter 128 and thickness 0.16 the radius is 64 and inner is
// 53.76: d = 60 gives 255, d = 63.5 gives 128, and d = 50 gives 0.
engine::SpritePtr Round(int diameter, float thickness) {
    auto sprite = std::make_shared<engine::Sprite>();
    sprite->name = "round";
    sprite->width = sprite->height = diameter;
    sprite->id = engine::Sprite::NextId();
    const float radius = static_cast<float>(diameter) / 2;
    const float inner = radius * (1 - thickness);
    for (int y = 0; y < diameter; ++y) {
        for (int x = 0; x < diameter; ++x) {
            const float dx = static_cast<float>(x) + 0.5f - radius;
            const float dy = static_cast<float>(y) + 0.5f - radius;
            const float d = std::sqrt(dx * dx + dy * dy);
            const float outside = std::clamp(radius - d, 0.0f, 1.0f);
            // A full disc skips the inner ramp: inner would be 0, and the pixels less than one
            // pixel from the middle would turn partly transparent.
            const float inside = thickness >= 1 ? 1.0f : std::clamp(d - inner, 0.0f, 1.0f);
            const auto alpha = static_cast<std::uint8_t>(std::lround(255 * outside * inside));
            sprite->rgba.insert(sprite->rgba.end(), {255, 255, 255, alpha});
        }
    }
    return sprite;
}

engine::SpritePtr LoadPicture(const std::filesystem::path& file) {
    return std::make_shared<engine::Sprite>(platform::LoadPng(file));
}

double Clamp01(double t) { return std::clamp(t, 0.0, 1.0); }

// Runs from 0 to 1 but overshoots on the way: t = 0.5 already gives about 1.09, so a scale driven
// by it swells past full size and settles back.
double OutBack(double t) {
    const double c1 = 1.70158;
    const double c3 = c1 + 1;
    const double u = t - 1;
    return 1 + c3 * u * u * u + c1 * u * u;
}

double OutQuad(double t) { return 1 - (1 - t) * (1 - t); }

// Clamping happens before the ease, so the ease sees 0..1 whatever the time. Phase(1.35, 1.0, 0.7)
// is halfway, which OutQuad turns into 0.75. The duration must be above zero.
double Phase(double t, double start, double duration, double (*ease)(double)) {
    return ease(Clamp01((t - start) / duration));
}

} // namespace clips
