/*
 * Checks that a part of the configuration can be fetched by its type from a GameConfiguration,
 * given as a Ref or as a raw pointer, and that the caller gets a null pointer when there is no
 * configuration.
 */
#include "shell/ConfigurationPart.h"

#include <gtest/gtest.h>

#include "engine/GameObject.h"
#include "engine/Ref.h"
#include "platform/headless/HeadlessEngine.h"
#include "shell/GameConfiguration.h"

using zelvoria::ConfigurationPart;
using zelvoria::GameConfiguration;

namespace {

// A screen that reads only its part sees what the scene set on the whole, and nothing once the
// configuration is gone.
TEST(ConfigurationPart, ReadsTheWholesValuesAndIsNoneWithoutAConfiguration) {
    platform::HeadlessEngine headless;
    engine::GameObject* object = engine::GameObject::Create("GameConfiguration");
    auto* whole = object->AddComponent<GameConfiguration>();
    whole->privacyPolicyUrl = "https://example.org/privacy";
    whole->maxTime = 9.5f;
    whole->snooringSound = "snoring";
    const engine::Ref<GameConfiguration> reference(whole);

    const auto* settings = ConfigurationPart<zelvoria::SettingsMenuConfiguration>(reference);
    ASSERT_NE(settings, nullptr);
    EXPECT_EQ(settings->privacyPolicyUrl, "https://example.org/privacy");
    // Not assigned above: this text is the field's own default, which the part shows like any
    // assigned value.
    EXPECT_EQ(settings->urlDescriptionForPolicyUrl, "Privacy Policy Web Page");
    EXPECT_FLOAT_EQ(ConfigurationPart<zelvoria::LevelTimerConfiguration>(whole)->maxTime, 9.5f);
    EXPECT_EQ(ConfigurationPart<zelvoria::GamePausedMenuConfiguration>(reference)->snooringSound, "snoring");

    EXPECT_EQ(ConfigurationPart<zelvoria::SettingsMenuConfiguration>(engine::Ref<GameConfiguration>()), nullptr);
    // A bare nullptr has no GameConfiguration type, so the cast says which form of argument is
    // meant.
    EXPECT_EQ(ConfigurationPart<zelvoria::SettingsMenuConfiguration>(static_cast<const GameConfiguration*>(nullptr)),
              nullptr);
    // The Ref outlives its target here, and the next call must notice that.
    engine::DestroyImmediate(object);
    EXPECT_EQ(ConfigurationPart<zelvoria::SettingsMenuConfiguration>(reference), nullptr);
}

} // namespace
