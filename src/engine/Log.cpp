/*
 * Sends each line either to the captures or to standard error, under one mutex that also guards
 * the capture chain and the quiet flag. Captures are linked through _outer: each one puts itself
 * at the head when built and restores the one before when destroyed, so they must end in the
 * reverse order of their creation.
 */
#include "engine/Log.h"

#include <cstdio>
#include <mutex>

namespace engine {

namespace {
// Log lines may come from worker threads (asset decoding, the ads client), so writes are serialised.
std::mutex g_logMutex;
LogCapture* g_capture = nullptr;
bool g_quiet = false;

char LevelLetter(LogLevel level) {
    switch (level) {
    case LogLevel::Info: return 'I';
    case LogLevel::Warning: return 'W';
    case LogLevel::Error: return 'E';
    }
    return '?';
}
} // namespace

void Log::Info(std::string_view text) { Write(LogLevel::Info, text); }
void Log::Warning(std::string_view text) { Write(LogLevel::Warning, text); }
void Log::Error(std::string_view text) { Write(LogLevel::Error, text); }

void Log::SetQuiet(bool quiet) {
    std::lock_guard lock(g_logMutex);
    g_quiet = quiet;
}

void Log::Write(LogLevel level, std::string_view text) {
    std::lock_guard lock(g_logMutex);
    if (g_capture != nullptr) {
        // Outer captures get the line too, and quiet is not consulted on this path.
        for (LogCapture* c = g_capture; c != nullptr; c = c->_outer) {
            c->_lines.push_back({level, std::string(text)});
        }
        return;
    }
    if (g_quiet && level == LogLevel::Info) {
        return;
    }
    // The length is passed because a string_view need not end in a zero byte.
    std::fprintf(stderr, "%c|%.*s\n", LevelLetter(level), static_cast<int>(text.size()), text.data());
}

LogCapture::LogCapture() {
    std::lock_guard lock(g_logMutex);
    _outer = g_capture;
    g_capture = this;
}

LogCapture::~LogCapture() {
    std::lock_guard lock(g_logMutex);
    g_capture = _outer;
}

// Compares whole lines, not parts: after "load done" is logged, asking for "load" answers false.
bool LogCapture::Contains(std::string_view text) const {
    for (const auto& line : _lines) {
        if (line.text == text) {
            return true;
        }
    }
    return false;
}

bool LogCapture::Contains(LogLevel level, std::string_view text) const {
    for (const auto& line : _lines) {
        if (line.level == level && line.text == text) {
            return true;
        }
    }
    return false;
}

int LogCapture::Count(std::string_view text) const {
    int n = 0;
    for (const auto& line : _lines) {
        if (line.text == text) {
            ++n;
        }
    }
    return n;
}

} // namespace engine
