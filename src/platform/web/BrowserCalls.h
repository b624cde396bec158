#pragma once
// The calls between the game and its page: the page's side is WebPage.js (linked with --js-library),
// and the two Emscripten runtime calls the web backend makes. Declared here rather than through
// <emscripten.h> so the web backend's sources read (and are checked) like the rest of the game.

extern "C" {
// Emscripten's runtime.
void emscripten_set_main_loop(void (*frame)(), int framesPerSecond, int simulateInfiniteLoop);
double emscripten_get_device_pixel_ratio();

// WebPage.js. Texts handed back are malloc'd; the caller frees them.
char* zelvoria_web_record_get(const char* key);
void zelvoria_web_record_put(const char* key, const char* text);
int zelvoria_web_save_status(int which);
char* zelvoria_web_save_reason();
void zelvoria_web_open(const char* url);
int zelvoria_web_copy_text(const char* text);
void zelvoria_web_share(const unsigned char* bytes, int size, const char* name, const char* title, const char* text,
                        const char* url);
int zelvoria_web_viewport(int which);
void zelvoria_web_fetch_resource(const char* reference, int token);
void zelvoria_web_listen();
void zelvoria_web_first_frame();
void zelvoria_web_failed(const char* why);

// The game's side, called by the page (exported by the link, see cmake/Web.cmake).
void zelvoria_web_back();
void zelvoria_web_visibility(int hidden);
void zelvoria_web_share_finished(int result, const char* target);
void zelvoria_web_resource_fetched(int token, const char* failure);
}
