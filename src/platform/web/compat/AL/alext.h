// <AL/alext.h> for the web build: Emscripten's OpenAL has no extensions header. Only what the game
// names; the browser's OpenAL offers none of these extensions, so the game asks and goes without.
#pragma once

#include <AL/al.h>
#include <AL/alc.h>

typedef void (*LPALCDEVICEPAUSESOFT)(ALCdevice* device);
typedef void (*LPALCDEVICERESUMESOFT)(ALCdevice* device);
