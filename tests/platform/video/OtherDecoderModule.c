/* Something in the video decoder's place that is not a decoder this game can use: a table of another
 * version, or (ZELVORIA_NO_ENTRY) no entry point at all. The tests put it where the game looks. */

#include "platform/video/ClipDecoderInterface.h"

#ifdef ZELVORIA_NO_ENTRY
__attribute__((visibility("default"))) int zelvoria_something_else(void) { return 1; }
#else
static const ZelvoriaClipDecoder kOtherVersion = {
    ZELVORIA_CLIP_DECODER_VERSION + 1, sizeof(ZelvoriaClipDecoder), 0, 0, 0, 0, 0, 0, 0};

__attribute__((visibility("default"))) const ZelvoriaClipDecoder* zelvoria_clip_decoder_v1(void) {
    return &kOtherVersion;
}
#endif
