# shellcheck shell=bash
# Qt for Windows, cross-built with MinGW-w64 from Debian's qt6-base source.
# Sourced, not run: `ensure_windows_qt` builds it once into the user's cache
# and exports WINDOWS_QT_PREFIX for the `windows` CMake preset.
#
# The build is keyed by everything that shapes it (windows_qt_key), so a
# change to any of it builds a new Qt beside the old one instead of reusing a
# mismatched one; once the new one is installed, the old ones are removed.
# Debian's host Qt of the same version supplies moc, rcc and uic
# (QT_HOST_PATH=/usr).

# shellcheck source=setup.sh
source "$(dirname "${BASH_SOURCE[0]}")/setup.sh"

windows_qt_packages=(
    g++-mingw-w64-x86-64-posix cmake ninja-build
    qt6-base-dev qt6-base-dev-tools  # the host tools, of the same version
    dpkg-dev xz-utils perl           # apt-get source unpacks; syncqt is Perl
)

windows_qt_toolchain="$repo_root/cmake/mingw-w64-x86_64.cmake"
# The MinGW-w64 packages whose versions shape the build: the compilers, the
# binutils and the Windows headers and libraries.
windows_qt_compiler_packages=(g++-mingw-w64-x86-64-posix gcc-mingw-w64-x86-64-posix
                              binutils-mingw-w64-x86-64 mingw-w64-x86-64-dev)

# Beside Qt, the program's build renders its icon (librsvg2-bin, netpbm, icoutils)
# and makes the installer (wixl, and msitools' msibuild); its tests and
# packages run under Wine on an Xvfb display, with Wine's own fonts (Tahoma,
# which Windows programs expect; only recommended by Wine), and are looked
# into with the MinGW binutils, icoutils, unzip and msitools. The end-to-end run is Python, and binds keys
# with xmodmap (x11-xserver-utils), reads the window's icon with xprop
# (x11-utils) and takes screenshots with ImageMagick.
# shellcheck disable=SC2034  # read by the scripts that source this file
windows_build_packages=(librsvg2-bin netpbm icoutils wixl msitools)
# shellcheck disable=SC2034  # read by the scripts that source this file
windows_test_packages=(wine wine64 fonts-wine xvfb xdotool x11-utils unzip
                       binutils-mingw-w64-x86-64 msitools python3 x11-xserver-utils imagemagick)

# Only what the program needs: Core, Gui, Widgets, Test, the Windows platform
# plugin and style, linked statically so the program is a single .exe.
# Everything else is left out, which also keeps the build short enough for a
# CI machine with two cores (README, "Building for Windows").
windows_qt_options=(
    -DCMAKE_BUILD_TYPE=Release
    -DBUILD_SHARED_LIBS=OFF
    -DQT_BUILD_EXAMPLES=OFF
    -DQT_BUILD_TESTS=OFF
    -DQT_HOST_PATH=/usr
    -DQT_HOST_PATH_CMAKE_DIR=/usr/lib/x86_64-linux-gnu/cmake
    # Modules and plugins the program does not use.
    -DFEATURE_concurrent=OFF
    -DFEATURE_dbus=OFF
    -DFEATURE_network=OFF
    -DFEATURE_printsupport=OFF
    -DFEATURE_sql=OFF
    -DFEATURE_xml=OFF
    -DFEATURE_imageformatplugin=OFF
    -DFEATURE_vulkan=OFF
    # No OpenGL, and so no OpenGL and OpenGLWidgets modules: the widgets
    # paint with the raster engine.
    -DINPUT_opengl=no
    # Text: the Windows font engines (DirectWrite, GDI) draw it; no FreeType,
    # and with it no offscreen platform plugin, which the tests do not use
    # either. No HarfBuzz: the names the program keeps are Windows-1252
    # text, which needs no shaping; text in scripts that do (Arabic, Indic)
    # shows its letters unjoined.
    -DFEATURE_freetype=OFF
    -DFEATURE_harfbuzz=OFF
    -DFEATURE_textmarkdownreader=OFF
    -DFEATURE_textmarkdownwriter=OFF
    -DFEATURE_textodfwriter=OFF
    -DFEATURE_pdf=OFF
    # Images: PNG, BMP and XPM stay (icons, the clipboard, the styles).
    -DFEATURE_movie=OFF
    -DFEATURE_gif=OFF
    -DFEATURE_jpeg=OFF
    -DFEATURE_ico=OFF
    -DFEATURE_imageformat_ppm=OFF
    -DFEATURE_imageformat_xbm=OFF
    -DFEATURE_systemtrayicon=OFF
    -DFEATURE_sessionmanager=OFF
    # Widgets and styles the program does not show. Kept: accessibility,
    # undo, drag and drop, shortcuts, the message box, input and file
    # dialogs, combo boxes, list and tree views, the Windows Vista style
    # (and the tab widget, which that style does not build without).
    -DFEATURE_style_fusion=OFF
    -DFEATURE_calendarwidget=OFF
    -DFEATURE_colordialog=OFF
    -DFEATURE_columnview=OFF
    -DFEATURE_commandlinkbutton=OFF
    -DFEATURE_datawidgetmapper=OFF
    -DFEATURE_datetimeedit=OFF
    -DFEATURE_dial=OFF
    -DFEATURE_dockwidget=OFF
    -DFEATURE_errormessage=OFF
    -DFEATURE_fontcombobox=OFF
    -DFEATURE_fontdialog=OFF
    -DFEATURE_graphicseffect=OFF
    -DFEATURE_graphicsview=OFF
    -DFEATURE_keysequenceedit=OFF
    -DFEATURE_lcdnumber=OFF
    -DFEATURE_mdiarea=OFF
    -DFEATURE_progressdialog=OFF
    -DFEATURE_scroller=OFF
    -DFEATURE_splashscreen=OFF
    -DFEATURE_syntaxhighlighter=OFF
    -DFEATURE_tablewidget=OFF
    -DFEATURE_textbrowser=OFF
    -DFEATURE_toolbox=OFF
    -DFEATURE_treewidget=OFF
    -DFEATURE_wizard=OFF
    # Direct2D stays: Qt 6.4 builds the DirectWrite font database, which
    # the Windows plugin uses, only with it. Its separate platform plugin
    # is left out.
    -DFEATURE_direct2d1_1=OFF
    # Host tools: Debian's are used; these would be built for Windows.
    -DFEATURE_androiddeployqt=OFF
    -DFEATURE_windeployqt=OFF
    # Debian's source leaves out the bundled Wintab header.
    -DFEATURE_tabletevent=OFF
    # Nothing from the Linux host may leak into the Windows libraries: the
    # bundled copies of zlib, PCRE2 and libpng serve.
    -DFEATURE_pkg_config=OFF
    -DFEATURE_icu=OFF
    -DFEATURE_zstd=OFF
    -DFEATURE_system_zlib=OFF
    -DFEATURE_system_pcre2=OFF
    -DFEATURE_system_doubleconversion=OFF
    -DFEATURE_system_libb2=OFF
    -DFEATURE_system_harfbuzz=OFF
    -DFEATURE_system_freetype=OFF
    -DFEATURE_system_png=OFF
)

# The cache root of this project: $XDG_CACHE_HOME or ~/.cache.
party_cache_dir() {
    echo "${XDG_CACHE_HOME:-$HOME/.cache}/party-generator"
}

# Adds a deb-src entry for every Debian archive apt already uses, unless
# apt can fetch sources already. Says so before it changes apt's sources.
ensure_debian_sources() {
    if apt-cache showsrc qt6-base 2>/dev/null | grep -q '^Package: qt6-base$'; then
        return 0
    fi
    local sudo=()
    [ "$(id -u)" -eq 0 ] || sudo=(sudo)
    local deb822=/etc/apt/sources.list.d/debian.sources
    if [ -f "$deb822" ]; then
        echo "Adding Debian's source archives to apt (/etc/apt/sources.list.d/debian-src.sources)"
        sed 's/^Types: deb$/Types: deb-src/' "$deb822" |
            "${sudo[@]}" tee /etc/apt/sources.list.d/debian-src.sources >/dev/null
    else
        echo "Adding Debian's source archives to apt (/etc/apt/sources.list.d/debian-src.list)"
        sed -n 's/^deb \(.*debian.*\)/deb-src \1/p' /etc/apt/sources.list |
            "${sudo[@]}" tee /etc/apt/sources.list.d/debian-src.list >/dev/null
    fi
    apt_get update -qq
}

# Prints a line each time the build gets 5% further; other lines (warnings,
# errors) go to the log only. Reads Ninja's output with NINJA_STATUS="@@ %f/%t ".
print_build_progress() {
    local label="$1" marker steps percent shown=-1
    while read -r marker steps _; do
        [ "$marker" = "@@" ] || continue
        percent=$(( 100 * ${steps%/*} / ${steps#*/} ))
        if [ $(( percent / 5 )) -gt "$shown" ]; then
            shown=$(( percent / 5 ))
            echo "$label: $percent% ($steps steps)"
        fi
    done
}

# Downloads and unpacks Debian's qt6-base source of the given version into
# the given folder; a half-unpacked source never takes its place.
fetch_qt_source() {
    local version="$1" target="$2"
    [ -d "$target" ] && return 0
    ensure_debian_sources
    local download="$target.download"
    rm -rf "$download"
    mkdir -p "$download"
    echo "Fetching Debian's qt6-base $version source"
    (cd "$download" && apt-get source -q "qt6-base=$version") >"$download.log" 2>&1 || {
        cat "$download.log" >&2
        echo "apt-get source qt6-base=$version failed" >&2
        return 1
    }
    mv "$download"/qt6-base-*/ "$target"
    rm -rf "$download" "$download.log"
}

# Configures, builds and installs Qt for Windows into the given prefix.
build_windows_qt() {
    local source="$1" build="$2" prefix="$3"
    local log="$build/build.log"
    mkdir -p "$build"
    echo "Building Qt for Windows into $prefix (takes a while; log: $log)"
    local started=$SECONDS
    if ! cmake -S "$source" -B "$build" -G Ninja \
            -DCMAKE_TOOLCHAIN_FILE="$windows_qt_toolchain" \
            -DCMAKE_INSTALL_PREFIX="$prefix" \
            "${windows_qt_options[@]}" >"$log" 2>&1; then
        tail -n 40 "$log" >&2
        echo "Configuring Qt for Windows failed; full log: $log" >&2
        return 1
    fi
    # Lower priority keeps the machine usable during a long build.
    if ! NINJA_STATUS="@@ %f/%t " nice -n 10 cmake --build "$build" 2>&1 |
            tee -a "$log" | print_build_progress "Qt for Windows"; then
        grep -v '^@@ ' "$log" | tail -n 40 >&2
        echo "Building Qt for Windows failed; full log: $log" >&2
        return 1
    fi
    cmake --install "$build" >>"$log" 2>&1 || {
        tail -n 20 "$log" >&2
        echo "Installing Qt for Windows failed; full log: $log" >&2
        return 1
    }
    echo "Qt for Windows built in $(( (SECONDS - started) / 60 )) min $(( (SECONDS - started) % 60 )) s"
}

# The key of a build: everything that shapes it, namely Debian's qt6-base
# version (the source), the MinGW-w64 packages' versions, the options above,
# the toolchain file and the steps that fetch and build it.
windows_qt_key() {
    {
        dpkg-query -W -f='${Package} ${Version}\n' qt6-base-dev "${windows_qt_compiler_packages[@]}"
        printf '%s\n' "${windows_qt_options[@]}"
        cat "$windows_qt_toolchain"
        declare -f fetch_qt_source build_windows_qt
    } | sha256sum | cut -c1-12
}

# The folder Qt for Windows is installed in; it is complete once it holds the
# marker .installed.
windows_qt_prefix() {
    local debian_version key
    debian_version="$(dpkg-query -W -f='${Version}' qt6-base-dev)" || return 1
    key="$(windows_qt_key)" || return 1
    echo "$(party_cache_dir)/qt-${debian_version%%+*}-mingw-$key"
}

# The lock on the build this script uses, held until the script ends.
windows_qt_lock=

# Takes the lock of a build folder (-s shared, -x exclusive) on a new file
# descriptor, whose number goes into the variable named. A shared lock marks
# a build in use, an exclusive one a build being made or removed. A lock file
# removed meanwhile (with its build) is opened afresh.
lock_windows_qt() {
    local mode="$1" prefix="$2" fd_variable="$3" fd
    while true; do
        exec {fd}>"$prefix.lock"
        if ! flock -n "$mode" "$fd"; then
            echo "Another run is building Qt for Windows into $prefix; waiting for it to finish"
            flock "$mode" "$fd"
        fi
        [ "$prefix.lock" -ef "/dev/fd/$fd" ] && break
        exec {fd}>&-
    done
    printf -v "$fd_variable" '%s' "$fd"
}

# Once a build is installed: removes every other build in the cache (older
# keys, and interrupted builds of them) that no running script uses, saying
# which, and how much space came back.
remove_other_windows_qt_builds() {
    local kept="$1" entry other fd bytes freed=0 folders
    local -A others=()
    for entry in "$(dirname "$kept")"/qt-*-mingw-*; do
        [ -e "$entry" ] || continue
        other="${entry%.lock}"
        other="${other%.work}"
        [ "$other" = "$kept" ] || others["$other"]=1
    done
    for other in "${!others[@]}"; do
        exec {fd}>"$other.lock"
        if ! flock -n -x "$fd"; then
            echo "Kept $(basename "$other"): another run uses or builds it"
            exec {fd}>&-
            continue
        fi
        folders=()
        for entry in "$other" "$other.work"; do
            [ -e "$entry" ] && folders+=("$entry")
        done
        bytes="$(du -sbc "${folders[@]}" | tail -n1 | cut -f1)"
        rm -rf "${folders[@]}" "$other.lock"
        exec {fd}>&-
        echo "Removed the older Qt for Windows build $(basename "$other")" \
             "($(numfmt --to=iec "$bytes"))"
        freed=$(( freed + bytes ))
    done
    if [ "$freed" -gt 0 ]; then
        echo "Older Qt for Windows builds removed: $(numfmt --to=iec "$freed") freed"
    fi
}

# Makes sure Qt for Windows is built and exports WINDOWS_QT_PREFIX. Reuses a
# finished build (the marker is written after the install); an interrupted
# one carries on from its work folder and installs afresh. Only one run
# builds into a folder: another waits for it, then uses what it built. The
# calling script holds the build as in use (a shared lock) until it ends.
ensure_windows_qt() {
    ensure_packages "${windows_qt_packages[@]}"
    local debian_version prefix
    debian_version="$(dpkg-query -W -f='${Version}' qt6-base-dev)"
    prefix="$(windows_qt_prefix)"
    mkdir -p "$(dirname "$prefix")"
    lock_windows_qt -s "$prefix" windows_qt_lock
    if [ ! -f "$prefix/.installed" ]; then
        exec {windows_qt_lock}>&-
        lock_windows_qt -x "$prefix" windows_qt_lock
        if [ ! -f "$prefix/.installed" ]; then
            local work="$prefix.work"
            rm -rf "$prefix"
            mkdir -p "$work"
            fetch_qt_source "$debian_version" "$work/source" || return 1
            build_windows_qt "$work/source" "$work/build" "$prefix" || return 1
            rm -rf "$work"
            echo "$debian_version" >"$prefix/.installed"
            remove_other_windows_qt_builds "$prefix"
        fi
        flock -s "$windows_qt_lock"
    fi
    export WINDOWS_QT_PREFIX="$prefix"
}

# Configures the windows preset against WINDOWS_QT_PREFIX, afresh when it was
# configured against another Qt build (other options), and builds the given
# targets, or everything.
build_windows() {
    cd "$repo_root"
    if ! grep -qxF "Qt6_DIR:PATH=$WINDOWS_QT_PREFIX/lib/cmake/Qt6" build/windows/CMakeCache.txt 2>/dev/null; then
        cmake --preset windows --fresh >/dev/null
    fi
    cmake --build --preset windows ${1:+--target "$@"}
}

# The Windows packages of the build into build/packages/: the portable zip,
# made by CPack, and the installer, made with the build.
make_windows_packages() {
    cd "$repo_root"
    mkdir -p build/packages
    rm -f build/packages/party-generator-*-windows-x64.zip build/packages/party-generator-*-windows-x64.msi
    cpack --preset windows >build/windows/cpack.log 2>&1 || {
        cat build/windows/cpack.log >&2
        echo "Making the Windows zip failed" >&2
        return 1
    }
    # The installer of this version only: the build folder may keep older ones.
    local version
    version="$(sed -n 's/^set(CPACK_PACKAGE_VERSION "\(.*\)")$/\1/p' build/windows/CPackConfig.cmake)"
    cp "build/windows/packaging/windows/party-generator-$version-windows-x64.msi" build/packages/
    ls -l build/packages/party-generator-*-windows-x64.zip build/packages/party-generator-*-windows-x64.msi
}
