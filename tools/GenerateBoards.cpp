// zelvoria_board_generator: writes content/levels.json, the ladder of levels, from the emoji font
// and the emoji catalogue, measuring every board as the game draws it. Run by hand when the levels
// are to change; the build only paints what the file asks for.
//
//   zelvoria_board_generator --content content/ [--out FILE] [--seed N] [--kept N] [--levels N]
//                            [--boards N] [--threads N] [--font FILE] [--emoji-test FILE]

#include "BoardGenerator.h"
#include "EmojiCatalogue.h"
#include "EmojiFont.h"

#include <chrono>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <string_view>
#include <thread>

namespace fs = std::filesystem;

namespace {

struct Options {
    fs::path content;
    fs::path out;
    fs::path font = "/usr/share/fonts/truetype/noto/NotoColorEmoji.ttf";
    fs::path emojiTest = "/usr/share/unicode/emoji/emoji-test.txt";
    tools::BoardGeneratorOptions generator;
};

// Fills options from name and value pairs and returns false for whatever should end in the usage
// text. The thread default is set before the loop so that --threads can replace it. It lies
// between 1 and 4: 16 cores give 4, and an unknown count, reported as 0, gives 1.
bool ParseOptions(int argc, char** argv, Options& options) {
    options.generator.threads = std::max(1u, std::min(4u, std::thread::hardware_concurrency()));
    // The loop stops before a last argument without a value; the parity test below catches that
    // one.
    for (int i = 1; i + 1 < argc; i += 2) {
        const std::string_view argument = argv[i];
        const std::string value = argv[i + 1];
        try {
            if (argument == "--content") {
                options.content = value;
            } else if (argument == "--out") {
                options.out = value;
            } else if (argument == "--font") {
                options.font = value;
            } else if (argument == "--emoji-test") {
                options.emojiTest = value;
            } else if (argument == "--seed") {
                options.generator.seed = std::stoull(value);
            } else if (argument == "--kept") {
                options.generator.keptLevels = std::stoi(value);
            } else if (argument == "--levels") {
                options.generator.totalLevels = std::stoi(value);
            } else if (argument == "--boards") {
                options.generator.boardsPerLevel = std::stoi(value);
            } else if (argument == "--threads") {
                options.generator.threads = unsigned(std::max(1, std::stoi(value)));
            } else {
                return false;
            }
        } catch (const std::exception&) {
            // stoi and stoull throw for text that is no number and for numbers out of range, and
            // both end here as bad usage.
            return false;
        }
    }
    // argc includes the program name, so complete pairs make it odd: "--content DIR" gives 3.
    if (argc % 2 == 0 || options.content.empty() || options.generator.boardsPerLevel < 2) {
        return false;
    }
    // Filled in after the loop because it depends on --content, which may come anywhere among the
    // arguments.
    if (options.out.empty()) {
        options.out = options.content / "levels.json";
    }
    return true;
}

} // namespace

// Exit codes are 0 for success, 2 for bad arguments and 1 for an exception caught below.
int main(int argc, char** argv) {
    Options options;
    if (!ParseOptions(argc, argv, options)) {
        std::cerr << "usage: zelvoria_board_generator --content DIR [--out FILE] [--seed N] [--kept N] [--levels N] "
                     "[--boards N] [--threads N] [--font FILE] [--emoji-test FILE]\n";
        return 2;
    }
    const auto started = std::chrono::steady_clock::now();
    try {
        // The current levels always come from the content folder, even when --out points
        // elsewhere; with no file there the generator starts from an empty object. The ordered
        // type keeps keys in the order they were read or added instead of sorting them.
        nlohmann::ordered_json existing = nlohmann::ordered_json::object();
        if (const fs::path current = options.content / "levels.json"; fs::exists(current)) {
            std::ifstream in(current);
            existing = nlohmann::ordered_json::parse(in);
        }
        tools::EmojiFont font(options.font);
        const std::vector<tools::EmojiEntry> catalogue = tools::ReadEmojiCatalogue(options.emojiTest);
        const nlohmann::ordered_json document =
            tools::GenerateLevels(font, catalogue, existing, options.generator, std::cout);
        // The whole text is ready before the output is opened and truncated. By default that
        // output is the same levels.json read above, so an exception during generation leaves the
        // old levels in place.
        const std::string text = tools::FormatLevelsDocument(document);
        {
            std::ofstream out(options.out, std::ios::binary | std::ios::trunc);
            out << text;
            if (!out) {
                throw std::runtime_error("cannot write " + options.out.string());
            }
        }
        int boards = 0;
        for (const auto& level : document["levels"]) {
            boards += int(level["boards"].size());
        }
        const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
        // The time is cut, not rounded, to one decimal: 12.37 prints as 12.3.
        std::cout << "zelvoria_board_generator: " << document["levels"].size() << " levels, " << boards << " boards in "
                  << options.out.string() << " (seed " << options.generator.seed << ", " << options.generator.threads
                  << " threads, " << int(seconds * 10) / 10.0 << " s)\n";
        return 0;
    } catch (const std::exception& error) {
        std::cerr << "zelvoria_board_generator: " << error.what() << "\n";
    }
    return 1;
}
