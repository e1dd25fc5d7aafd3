#!/usr/bin/env bash
# Regenerates the committed asset set under resources/: bitmap fonts, pictures and skeletal
# animations (both layouts, "hd1" and "sd") and the sounds. Needs the build's generator programs, sox and the
# DejaVu fonts (tools/install-deps.sh installs them). The build itself never runs this.
set -euo pipefail
root="$(cd "$(dirname "$0")/../.." && pwd)"
build="${BUILD_DIR:-$root/build/release}"
(cd "$root" && cmake --preset release >/dev/null)
cmake --build "$build" --target make_fonts make_pictures make_armatures make_ingame make_startup -j "$(nproc)"
"$build/tools/assets/make_fonts" "$root/resources"
"$build/tools/assets/make_pictures" "$root/resources" >/dev/null
"$build/tools/assets/make_armatures" "$root/resources" >/dev/null
"$build/tools/assets/make_ingame" "$root/resources" >/dev/null
"$build/tools/assets/make_startup" "$root/resources" >/dev/null
"$root/tools/assets/make_sounds.sh" "$root/resources" >/dev/null
echo "Assets written under $root/resources"
