// content/configuration.json as a designer might write it: any text at all, read onto components
// of no scene. Reading it may only set the values or refuse with a ContentError.

#include "scene/ConfigurationContent.h"
#include "scene/content/ContentError.h"
#include "shell/GameConfiguration.h"
#include "shell/GameManager.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    zelvoria::GameConfiguration configuration;
    zelvoria::GameManager manager;
    try {
        static_cast<void>(
            zelvoria::ApplyConfigurationContent(std::string_view(reinterpret_cast<const char*>(data), size),
                                                "content/configuration.json", configuration, manager));
    } catch (const zelvoria::ContentError&) {
    }
    return 0;
}
