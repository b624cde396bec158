/* Preloaded into the sanitizer runs: dlclose does nothing, so a library that SDL, OpenAL Soft or
 * Mesa loads and unloads at run time stays mapped until the process ends. LeakSanitizer looks for
 * leaks at exit; a library unloaded by then takes the globals that point at its own allocations
 * with it, and every one of those allocations is reported as a leak in "<unknown module>", which
 * no suppression can name. Kept loaded, its memory is reachable again and only real leaks are
 * reported. */
int dlclose(void* handle) {
    (void)handle;
    return 0;
}
