#!/usr/bin/env bash
# Builds the libraries the WebAssembly build links (SDL2, SDL2_ttf with FreeType, SDL2_image with
# libpng and zlib, libsndfile with Ogg Vorbis, OpenSSL's libcrypto) for wasm with Debian's emscripten,
# from Debian's own source packages at the versions the desktop build links. Emscripten's ports would
# download their sources from elsewhere; Debian's archive is the one source this project reaches.
#
# The result goes to a cache folder outside the clone, keyed by the versions and the compiler, so a
# second build (and every clone on the machine) reuses it:
#   ${ZELVORIA_WEB_DEPS_CACHE:-~/.cache/zelvoria-web-deps}/<key>/{include,lib}
# Prints the prefix on its last line.
set -euo pipefail

JOBS=${JOBS:-3}
CACHE_ROOT=${ZELVORIA_WEB_DEPS_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/zelvoria-web-deps}
# Debian's emcc finds its acorn only through NODE_PATH.
export NODE_PATH=/usr/share/nodejs${NODE_PATH:+:$NODE_PATH}

# Source package → the desktop's -dev package whose version it must match.
declare -A DEV_OF=(
    [zlib]=zlib1g-dev
    [libpng1.6]=libpng-dev
    [freetype]=libfreetype-dev
    [libsdl2]=libsdl2-dev
    [libsdl2-ttf]=libsdl2-ttf-dev
    [libsdl2-image]=libsdl2-image-dev
    [libogg]=libogg-dev
    [libvorbis]=libvorbis-dev
    [flac]=libflac-dev
    [opus]=libopus-dev
    [libsndfile]=libsndfile1-dev
    [openssl]=libssl-dev
    [ffmpeg]=libavcodec-dev
)
ORDER=(zlib libpng1.6 freetype libsdl2 libsdl2-ttf libsdl2-image libogg libvorbis flac opus libsndfile openssl ffmpeg)

# The source at the version the desktop build links. Where the archive no longer has it (a security
# update not yet installed here), the version a fresh machine's `make` installs for the desktop.
has_source() { apt-cache showsrc "$1" 2>/dev/null | grep -x "Version: $2" >/dev/null; }
version_of() { # source package, its -dev package
    local v
    v=$(dpkg-query -W -f='${source:Version}' "$2" 2>/dev/null || true)
    if [ -n "$v" ] && has_source "$1" "$v"; then
        echo "$v"
        return
    fi
    v=$(apt-cache policy "$2" | sed -n 's/^ *Candidate: //p')
    if [ -n "$v" ] && has_source "$1" "$v"; then
        echo "build-deps: $1: the archive's $v (the desktop's $2 is older here)" >&2
        echo "$v"
    fi
}

# apt-get source needs the source lists of the suites the binaries came from.
ensure_sources() {
    if apt-get source --print-uris zlib 2>/dev/null | grep "\.dsc" >/dev/null; then
        return
    fi
    local list=/etc/apt/sources.list.d/zelvoria-deb-src.sources
    if [ "$(id -u)" != 0 ]; then
        echo "build-deps: apt-get source needs deb-src entries. As root, add $list with:" >&2
        sed -n 's/^Types: deb$/Types: deb-src/p;/^\(URIs\|Suites\|Components\|Signed-By\):/p;/^$/p' \
            /etc/apt/sources.list.d/debian.sources >&2
        exit 1
    fi
    echo "build-deps: adding deb-src entries ($list) and updating the lists" >&2
    sed 's/^Types: deb$/Types: deb-src/' /etc/apt/sources.list.d/debian.sources >"$list"
    apt-get update >&2
}
ensure_sources

key="emcc-$(dpkg-query -W -f='${Version}' emscripten)"
declare -A VERSION
for src in "${ORDER[@]}"; do
    VERSION[$src]=$(version_of "$src" "${DEV_OF[$src]}")
    if [ -z "${VERSION[$src]}" ]; then
        echo "build-deps: Debian's archive has no source of $src at the version of ${DEV_OF[$src]}" >&2
        exit 1
    fi
    key+=";$src=${VERSION[$src]}"
done
# Raised whenever a recipe below changes what it builds, so the cache is built anew.
key+=";recipe=1"
hash=$(printf '%s' "$key" | sha256sum | cut -c1-16)
PREFIX=$CACHE_ROOT/$hash
if [ -f "$PREFIX/.complete" ]; then
    echo "Web dependencies already built: $PREFIX" >&2
    echo "$PREFIX"
    exit 0
fi


# A build cut short keeps the libraries it finished (each step leaves a stamp) and goes on from there.
WORK=$CACHE_ROOT/work-$hash
mkdir -p "$WORK" "$PREFIX/include" "$PREFIX/lib"
cd "$WORK"

fetch() { # src → prints the unpacked folder
    local src=$1 ver=${VERSION[$1]}
    mkdir -p "$WORK/$src" && cd "$WORK/$src"
    apt-get source --only-source "$src=$ver" >"$WORK/$src.fetch.log" 2>&1 || {
        cat "$WORK/$src.fetch.log" >&2
        exit 1
    }
    cd "$WORK"
    find "$WORK/$src" -mindepth 1 -maxdepth 1 -type d | head -1
}

# Threads are on: the game decodes pictures and writes the record on threads of its own, and every
# library linked into a threaded wasm module must be compiled for shared memory.
# (CMake's Release adds the optimisation; in CMAKE_C_FLAGS it would reach the type-size checks, whose
# answers the optimiser strips.)
FLAGS="-O2 -pthread"
export CFLAGS="$FLAGS" CXXFLAGS="$FLAGS" LDFLAGS="-pthread"
CMAKE_COMMON=(-DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX="$PREFIX" -DCMAKE_PREFIX_PATH="$PREFIX"
    -DCMAKE_FIND_ROOT_PATH="$PREFIX" -DBUILD_SHARED_LIBS=OFF -DCMAKE_C_FLAGS=-pthread -DCMAKE_CXX_FLAGS=-pthread)
export PKG_CONFIG_LIBDIR="$PREFIX/lib/pkgconfig:$PREFIX/share/pkgconfig"

step() { echo "build-deps: $* ($(date +%T))" >&2; }
done_before() { [ -f "$PREFIX/.built-$1" ]; }
stamp() { touch "$PREFIX/.built-$1"; }

cm() { # dir, cmake options…
    local dir=$1
    shift
    emcmake cmake -S "$dir" -B "$dir/wasm" "${CMAKE_COMMON[@]}" "$@" >"$dir.configure.log" 2>&1 ||
        { tail -n 40 "$dir.configure.log" >&2; exit 1; }
    cmake --build "$dir/wasm" -j "$JOBS" >"$dir.build.log" 2>&1 || { tail -n 40 "$dir.build.log" >&2; exit 1; }
    cmake --install "$dir/wasm" >>"$dir.build.log" 2>&1
}

if ! done_before zlib; then
    step zlib
    d=$(fetch zlib)
    (cd "$d" && emconfigure ./configure --static --prefix="$PREFIX" >"$d.configure.log" 2>&1 &&
        emmake make -j "$JOBS" libz.a >"$d.build.log" 2>&1 && emmake make install >>"$d.build.log" 2>&1) ||
        { tail -n 40 "$d.build.log" "$d.configure.log" >&2; exit 1; }
    stamp zlib
fi

if ! done_before libpng1.6; then
    step libpng
    d=$(fetch libpng1.6)
    cm "$d" -DPNG_SHARED=OFF -DPNG_TESTS=OFF -DPNG_EXECUTABLES=OFF -DZLIB_ROOT="$PREFIX" -DM_LIBRARY=
    stamp libpng1.6
fi

if ! done_before freetype; then
    step freetype
    d=$(fetch freetype)
    cm "$d" -DFT_DISABLE_HARFBUZZ=ON -DFT_DISABLE_BZIP2=ON -DFT_DISABLE_BROTLI=ON -DFT_REQUIRE_ZLIB=ON \
        -DFT_REQUIRE_PNG=ON -DZLIB_ROOT="$PREFIX"
    stamp freetype
fi

if ! done_before libsdl2; then
    step SDL2
    d=$(fetch libsdl2)
    cm "$d" -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF -DSDL_PTHREADS=ON
    stamp libsdl2
fi

if ! done_before libsdl2-ttf; then
    step SDL2_ttf
    d=$(fetch libsdl2-ttf)
    cm "$d" -DSDL2TTF_VENDORED=OFF -DSDL2TTF_HARFBUZZ=OFF -DSDL2TTF_SAMPLES=OFF -DSDL2_DIR="$PREFIX/lib/cmake/SDL2"
    stamp libsdl2-ttf
fi

if ! done_before libsdl2-image; then
    step SDL2_image
    d=$(fetch libsdl2-image)
    cm "$d" -DSDL2IMAGE_VENDORED=OFF -DSDL2IMAGE_SAMPLES=OFF -DSDL2IMAGE_DEPS_SHARED=OFF -DSDL2IMAGE_BACKEND_STB=OFF \
        -DSDL2IMAGE_PNG=ON -DSDL2IMAGE_JPG=OFF -DSDL2IMAGE_TIF=OFF -DSDL2IMAGE_WEBP=OFF -DSDL2IMAGE_AVIF=OFF \
        -DSDL2IMAGE_JXL=OFF -DSDL2IMAGE_BMP=OFF -DSDL2IMAGE_GIF=OFF -DSDL2IMAGE_LBM=OFF -DSDL2IMAGE_PCX=OFF \
        -DSDL2IMAGE_PNM=OFF -DSDL2IMAGE_QOI=OFF -DSDL2IMAGE_SVG=OFF -DSDL2IMAGE_TGA=OFF -DSDL2IMAGE_XCF=OFF \
        -DSDL2IMAGE_XPM=OFF -DSDL2IMAGE_XV=OFF -DSDL2_DIR="$PREFIX/lib/cmake/SDL2"
    stamp libsdl2-image
fi

if ! done_before libogg; then
    step libogg
    d=$(fetch libogg)
    # Its CMake build cannot size types under emcc; its configure script can (its config.sub predates
    # wasm, so a 32-bit host stands in: what matters is that configure cross-compiles).
    (cd "$d" && emconfigure ./configure --host=i686-pc-linux-gnu --disable-shared --prefix="$PREFIX" >"$d.configure.log" 2>&1 &&
        emmake make -j "$JOBS" >"$d.build.log" 2>&1 && emmake make install >>"$d.build.log" 2>&1) ||
        { tail -n 40 "$d.configure.log" "$d.build.log" >&2; exit 1; }
    stamp libogg
fi

if ! done_before libvorbis; then
    step libvorbis
    d=$(fetch libvorbis)
    cm "$d" -DOGG_ROOT="$PREFIX" -DOGG_INCLUDE_DIR="$PREFIX/include" -DOGG_LIBRARY="$PREFIX/lib/libogg.a"
    stamp libvorbis
fi

# libsndfile takes Ogg Vorbis only together with FLAC and Opus.
if ! done_before flac; then
    step FLAC
    d=$(fetch flac)
    cm "$d" -DBUILD_PROGRAMS=OFF -DBUILD_EXAMPLES=OFF -DBUILD_TESTING=OFF -DBUILD_DOCS=OFF -DBUILD_CXXLIBS=OFF \
        -DINSTALL_MANPAGES=OFF -DWITH_OGG=ON -DOGG_ROOT="$PREFIX" -DWITH_STACK_PROTECTOR=OFF
    stamp flac
fi

if ! done_before opus; then
    step Opus
    d=$(fetch opus)
    # Its release's CMake files are incomplete (no opus_buildtype.cmake); its configure script works, in
    # plain C (no x86 intrinsics or assembly: the 32-bit host only makes configure cross-compile).
    (cd "$d" && emconfigure ./configure --host=i686-pc-linux-gnu --disable-shared --disable-intrinsics --disable-asm \
        --disable-rtcd --disable-extra-programs --disable-doc --disable-stack-protector --prefix="$PREFIX" \
        >"$d.configure.log" 2>&1 &&
        emmake make -j "$JOBS" >"$d.build.log" 2>&1 && emmake make install >>"$d.build.log" 2>&1) ||
        { tail -n 40 "$d.configure.log" "$d.build.log" >&2; exit 1; }
    stamp opus
fi

if ! done_before libsndfile; then
    step libsndfile
    d=$(fetch libsndfile)
    cm "$d" -DBUILD_PROGRAMS=OFF -DBUILD_EXAMPLES=OFF -DBUILD_TESTING=OFF -DENABLE_CPACK=OFF -DENABLE_EXTERNAL_LIBS=ON \
        -DENABLE_MPEG=OFF -DCMAKE_DISABLE_FIND_PACKAGE_Speex=ON -DCMAKE_DISABLE_FIND_PACKAGE_ALSA=ON -DCMAKE_DISABLE_FIND_PACKAGE_Sqlite3=ON \
        -DCMAKE_DISABLE_FIND_PACKAGE_mp3lame=ON -DCMAKE_DISABLE_FIND_PACKAGE_mpg123=ON
    stamp libsndfile
fi

if ! done_before openssl; then
    step "OpenSSL (libcrypto)"
    d=$(fetch openssl)
    (cd "$d" && emconfigure ./Configure linux-generic32 no-asm no-shared no-threads no-dso no-engine no-afalgeng \
        no-async no-sock no-ui-console no-tests --prefix="$PREFIX" --libdir=lib >"$d.configure.log" 2>&1 &&
        sed -i 's/^CROSS_COMPILE=.*/CROSS_COMPILE=/' Makefile &&
        emmake make -j "$JOBS" build_generated libcrypto.a >"$d.build.log" 2>&1 &&
        cp libcrypto.a "$PREFIX/lib/" && cp -r include/openssl "$PREFIX/include/") ||
        { tail -n 40 "$d.configure.log" "$d.build.log" >&2; exit 1; }
    stamp openssl
fi

# The clips' decoder: FFmpeg with only what the game's clips need (MPEG-4 video in MP4, scaled to RGBA).
if ! done_before ffmpeg; then
    step "FFmpeg (the clips' decoder)"
    d=$(fetch ffmpeg)
    (cd "$d" && emconfigure ./configure --prefix="$PREFIX" --target-os=none --arch=x86_32 --enable-cross-compile \
        --disable-x86asm --disable-inline-asm --disable-stripping --disable-programs --disable-doc --disable-debug \
        --disable-everything --disable-autodetect --disable-network --disable-pthreads --disable-w32threads \
        --disable-os2threads --disable-avdevice --disable-avfilter --disable-swresample --disable-postproc \
        --enable-avcodec --enable-avformat --enable-swscale --enable-avutil \
        --enable-decoder=mpeg4 --enable-demuxer=mov --enable-parser=mpeg4video \
        --cc=emcc --cxx=em++ --ar=emar --ranlib=emranlib --nm=llvm-nm-14 --extra-cflags="$FLAGS" \
        --extra-ldflags=-pthread >"$d.configure.log" 2>&1 &&
        emmake make -j "$JOBS" >"$d.build.log" 2>&1 && emmake make install >>"$d.build.log" 2>&1) ||
        { tail -n 40 "$d.configure.log" "$d.build.log" >&2; exit 1; }
    stamp ffmpeg
fi

# The header-only libraries come from the desktop's own packages, so both builds read the same ones.
cp -r /usr/include/nlohmann /usr/include/CLI "$PREFIX/include/"

printf '%s\n' "$key" >"$PREFIX/versions.txt"
touch "$PREFIX/.complete"
rm -rf "$WORK"
step "done: $PREFIX"
echo "$PREFIX"
