#!/usr/bin/env bash
# Installs the Debian/Ubuntu packages that `make run` or `make test` needs,
# skipping those already installed.
#   scripts/install-deps.sh run    what building and starting the calculator needs
#   scripts/install-deps.sh test   that, plus what the tests need
#   scripts/install-deps.sh orca   what building the calculator and listening to it through Orca needs
#   scripts/install-deps.sh desktops  what building it and trying it under mutter and KWin needs
#   scripts/install-deps.sh bench  that, plus what the benchmarks need
#   scripts/install-deps.sh fuzz   what the fuzzers need
#   scripts/install-deps.sh package  what building the .deb needs
#   scripts/install-deps.sh screenshot  what remaking the README's screenshots needs
#   scripts/install-deps.sh windows  what cross-building and testing the Windows program needs
#   scripts/install-deps.sh web      what building the web page needs
#   scripts/install-deps.sh test-web  that, plus what testing it in Node.js and three browsers needs
#   scripts/install-deps.sh lint     what configuring every build and running the analysers needs
# Without apt-get it prints what is needed and leaves the installing to you.
set -euo pipefail

# qt6-wayland: on a Wayland desktop Qt then runs natively instead of through XWayland.
# qt6-svg-dev: renders the icon into PNGs at build time; qt6-translations-l10n: Qt's own buttons in Chinese.
# libfast-float-dev: the number reader, header-only, the same on every platform.
# libharfbuzz-dev: Qt's text shaper, asked for its language before Qt starts.
run_packages=(cmake make g++ libfast-float-dev libharfbuzz-dev qt6-base-dev qt6-svg-dev qt6-qpa-plugins qt6-wayland qt6-translations-l10n fonts-noto-cjk)
# weston, xwayland, xdotool and xclip: the Wayland tests' compositor, clipboard and input.
# fonts-dejavu-core, fonts-noto-core and fonts-cantarell: desktop fonts the captions must fit with;
# qt6ct: a platform theme that hands the window the desktop font, as users set it.
# man-db and python3: the manual pages rendered as `man` shows them, and checked.
# at-spi2-core, dbus and python3-pyatspi: the window read over the accessibility bus.
# librsvg2-bin and imagemagick: the Windows icon remade from the SVG.
test_packages=(libgtest-dev libmpfr-dev locales qt6ct xvfb xauth desktop-file-utils appstream weston xwayland xdotool xclip
               fonts-dejavu-core fonts-noto-core fonts-cantarell man-db python3 at-spi2-core dbus python3-pyatspi
               librsvg2-bin imagemagick)
# Orca reads the window aloud through speech-dispatcher's espeak-ng module,
# on an Xvfb display of its own, keys typed by xdotool, under zh_CN compiled
# from the locales package; pgrep (procps) finds an Orca already running.
orca_packages=(orca speech-dispatcher speech-dispatcher-espeak-ng at-spi2-core dbus xvfb xauth xdotool locales procps python3)
# mutter and KWin (its Breeze decoration, kscreen-doctor to scale its output),
# nested on Xvfb; xdotool's keys and clicks, the clipboard read through
# Xwayland (xclip) or KWin's data control (wl-clipboard), Xvfb's pixels kept
# by imagemagick.
desktops_packages=(mutter kwin-wayland kwin-style-breeze breeze kscreen qt6-wayland xvfb xauth xdotool xclip wl-clipboard
                   xwayland imagemagick dbus python3)
bench_packages=(libbenchmark-dev libx11-dev libxdamage-dev xvfb xauth)
fuzz_packages=(cmake make locales clang libclang-rt-dev libstdc++-12-dev libfast-float-dev)
package_packages=("${run_packages[@]}" dpkg-dev file lintian appstream)
screenshot_packages=(xvfb xauth xdotool imagemagick wine64 fonts-wine)
# binutils: strings reads the path a Start-menu shortcut leads to, in the installer check.
windows_packages=(cmake make g++-mingw-w64-x86-64-posix binutils-mingw-w64-x86-64 binutils libfast-float-dev wine64 fonts-wine nsis libgtest-dev locales
                  xvfb xauth fonts-noto-cjk fontconfig)
# emscripten with node-acorn (its optimizer) compiles to WebAssembly; the page is
# tested in each engine: Chromium (chromedriver, through Selenium), Firefox ESR
# (WebDriver BiDi, through python3-websocket) and WebKitGTK (WebKitWebDriver,
# on an Xvfb display, in locales compiled from the locales package).
# librsvg2-bin draws the page's PNG icons from the SVG one; npm brings axe-core,
# which judges the page in each engine, at the version package-lock.json pins.
web_packages=(cmake make emscripten node-acorn nodejs libfast-float-dev python3 librsvg2-bin)
test_web_packages=("${web_packages[@]}" libgtest-dev chromium chromium-driver python3-selenium fonts-noto-cjk
                   firefox-esr python3-websocket webkit2gtk-driver xvfb xauth locales npm)
# The analysers read every build's compile commands (the Linux program with
# its tests and benchmarks, the fuzzers for clang, the Windows program for
# mingw); git lists the files to check; eslint comes from npm, at the version
# package-lock.json pins.
lint_packages=("${run_packages[@]}" "${test_packages[@]}" "${bench_packages[@]}" clang libclang-rt-dev
               g++-mingw-w64-x86-64-posix clang-tidy shellcheck pyflakes3 python3 nodejs npm git)

case "${1:-}" in
    run) wanted=("${run_packages[@]}") ;;
    test) wanted=("${run_packages[@]}" "${test_packages[@]}") ;;
    orca) wanted=("${run_packages[@]}" "${test_packages[@]}" "${orca_packages[@]}") ;;
    desktops) wanted=("${run_packages[@]}" "${test_packages[@]}" "${desktops_packages[@]}") ;;
    bench) wanted=("${run_packages[@]}" "${test_packages[@]}" "${bench_packages[@]}") ;;
    fuzz) wanted=("${fuzz_packages[@]}") ;;
    package) wanted=("${package_packages[@]}") ;;
    screenshot) wanted=("${screenshot_packages[@]}") ;;
    windows) wanted=("${windows_packages[@]}") ;;
    web) wanted=("${web_packages[@]}") ;;
    test-web) wanted=("${test_web_packages[@]}") ;;
    lint) wanted=("${lint_packages[@]}") ;;
    *) echo "usage: $0 run|test|orca|desktops|bench|fuzz|package|screenshot|windows|web|test-web|lint" >&2; exit 2 ;;
esac

if ! command -v apt-get >/dev/null 2>&1 || ! command -v dpkg-query >/dev/null 2>&1; then
    echo "linterp: this machine has no apt-get. Install the equivalents of these Debian packages:" >&2
    printf '  %s\n' "${wanted[@]}" >&2
    echo "(CMake 3.22 or later, a C++20 compiler, fast_float's headers, Qt 6 Widgets, GoogleTest, Google Benchmark, a CJK font;" >&2
    echo " for Windows: mingw-w64 with POSIX threads, Wine, NSIS and GoogleTest's sources;" >&2
    echo " for the web: Emscripten, Node.js, Chromium with its chromedriver, Firefox, WebKitGTK's WebKitWebDriver," >&2
    echo " Xvfb, rsvg-convert, npm, and Python's selenium and websocket-client;" >&2
    echo " for make lint: clang-tidy, shellcheck, pyflakes and npm;" >&2
    echo " for make test-orca: Orca, speech-dispatcher with its espeak-ng module, Xvfb and xdotool)" >&2
    exit 0
fi

missing=()
for package in "${wanted[@]}"; do
    # A Node.js from elsewhere (NodeSource's) brings its own npm, which
    # Debian's npm package would conflict with.
    [[ $package == npm ]] && command -v npm >/dev/null 2>&1 && continue
    status=$(dpkg-query -W -f='${Status}' "$package" 2>/dev/null || true)
    [[ "$status" == "install ok installed" ]] || missing+=("$package")
done
[[ ${#missing[@]} -eq 0 ]] && exit 0

echo "linterp: installing ${missing[*]}"
sudo=()
if [[ $(id -u) -ne 0 ]]; then
    if ! command -v sudo >/dev/null 2>&1; then
        echo "linterp: not root and no sudo; as root, run: apt-get install ${missing[*]}" >&2
        exit 1
    fi
    sudo=(sudo)
fi
export DEBIAN_FRONTEND=noninteractive
# A fresh machine has no package lists; a failed install is retried once after
# refreshing them, in case they are stale.
if ! "${sudo[@]}" apt-get install -y --no-install-recommends "${missing[@]}"; then
    "${sudo[@]}" apt-get update
    "${sudo[@]}" apt-get install -y --no-install-recommends "${missing[@]}"
fi
