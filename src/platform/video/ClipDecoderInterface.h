#pragma once
/* The entry point of the video decoder module (zelvoria_video.so): a table of plain C functions, so
 * the game and the module share no C++ types, allocator or exceptions. FFmpeg and the hundred
 * libraries it pulls in are loaded with the module, the first time a clip is opened, instead of at
 * every start.
 *
 * A change to the table that an older game could not call is a new version: a new entry name and a
 * new version number, so a game never calls a module it does not understand. */

#include <stddef.h>
#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

#define ZELVORIA_CLIP_DECODER_VERSION 1
#define ZELVORIA_CLIP_DECODER_ENTRY "zelvoria_clip_decoder_v1"

/* One open clip, owned by the module. */
typedef struct ZelvoriaClip ZelvoriaClip;

typedef struct ZelvoriaClipInfo {
    int width;
    int height;
    double frameRate; /* frames per second */
    int frameCount;
} ZelvoriaClipInfo;

typedef struct ZelvoriaClipDecoder {
    uint32_t version; /* ZELVORIA_CLIP_DECODER_VERSION the module was built with */
    uint32_t size;    /* sizeof(ZelvoriaClipDecoder) as the module sees it */
    /* Reads and checks the whole clip; the bytes are read in place and must stay alive and unchanged
     * until close. Null when the bytes cannot be played, with the reason in `error` (NUL-terminated,
     * cut to `errorSize`). */
    ZelvoriaClip* (*open)(const uint8_t* bytes, size_t size, char* error, size_t errorSize);
    void (*close)(ZelvoriaClip* clip);
    void (*info)(const ZelvoriaClip* clip, ZelvoriaClipInfo* info);
    /* Index of the frame the next decodeNext or skipNext gives; frameCount at the end. */
    int (*nextFrameIndex)(const ZelvoriaClip* clip);
    /* The next frame as RGBA into `rgba`, which holds width × height × 4 bytes; 0 at the end or when
     * the frame fails to decode, else 1. */
    int (*decodeNext)(ZelvoriaClip* clip, uint8_t* rgba, size_t size);
    /* Decodes the next frame without converting it; 0 at the end or on a fault. */
    int (*skipNext)(ZelvoriaClip* clip);
    /* Back to the first frame. */
    void (*rewind)(ZelvoriaClip* clip);
} ZelvoriaClipDecoder;

/* What the module exports under ZELVORIA_CLIP_DECODER_ENTRY; a program may also link the decoder in
 * and call it directly. */
typedef const ZelvoriaClipDecoder* (*ZelvoriaClipDecoderEntry)(void);
const ZelvoriaClipDecoder* zelvoria_clip_decoder_v1(void);

#ifdef __cplusplus
}
#endif
