# Shared by the scripts that build the game's libraries for another platform from Debian's source
# packages (build-web.sh, windows-deps/build-deps.sh). Sourced after setting deps (the cache
# folder), prefix (where the libraries go), jobs, a log function, and dep_cmake: the configure
# command with its platform's arguments (emcmake cmake; cmake with a toolchain file).

SUDO=""; [ "$(id -u)" -eq 0 ] || SUDO=sudo

# install_missing PACKAGE...: installs with apt those of the packages that are not installed.
install_missing() {
  local missing=() p
  for p in "$@"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep 'install ok installed' >/dev/null || missing+=("$p")
  done
  ((${#missing[@]})) || return 0
  log "installing ${missing[*]}"
  $SUDO apt-get update
  DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y --no-install-recommends "${missing[@]}"
}

enable_deb_src() {
  # apt-get source needs deb-src entries: a copy of the machine's own Debian sources.
  if apt-get indextargets --format '$(CREATED_BY)' 2>/dev/null | grep '^Sources$' >/dev/null; then return; fi
  if [ -f /etc/apt/sources.list.d/debian.sources ]; then
    sed 's/^Types: deb$/Types: deb-src/' /etc/apt/sources.list.d/debian.sources |
      $SUDO tee /etc/apt/sources.list.d/debian-src.sources >/dev/null
  else
    grep -h '^deb ' /etc/apt/sources.list | sed 's/^deb /deb-src /' |
      $SUDO tee /etc/apt/sources.list.d/debian-src.list >/dev/null
  fi
  $SUDO apt-get update
}

# dep NAME SOURCE_DIR [CMAKE_ARGS...]: configure, build and install one library into the prefix.
dep() {
  local name=$1 src=$2; shift 2
  local t0=$SECONDS
  if ! { "${dep_cmake[@]}" -S "$src" -B "$deps/build/$name" -G Ninja -DCMAKE_BUILD_TYPE=Release \
           -DCMAKE_INSTALL_PREFIX="$prefix" -DCMAKE_FIND_ROOT_PATH="$prefix" \
           -DCMAKE_PREFIX_PATH="$prefix" -DBUILD_SHARED_LIBS=OFF "$@" &&
         cmake --build "$deps/build/$name" -j "$jobs" &&
         cmake --install "$deps/build/$name"; } >"$deps/logs/$name.log" 2>&1; then
    tail -40 "$deps/logs/$name.log" >&2
    log "$name failed (log: $deps/logs/$name.log)"
    return 1
  fi
  log "$name built in $((SECONDS - t0)) s"
}

# Waits for every background job and fails if any of them failed.
wait_all() { local rc=0 pid; for pid in "$@"; do wait "$pid" || rc=1; done; return $rc; }

# fetch_sources PACKAGE...: the Debian source packages, unpacked (without Debian's patches) in
# $deps/src; srcdir NAME then gives the folder of one.
fetch_sources() {
  enable_deb_src
  log "fetching Debian sources"
  (cd "$deps/src" &&
   apt-get source --download-only "$@" >"$deps/logs/apt-source.log" 2>&1 &&
   for d in *.dsc; do dpkg-source -x --skip-patches "$d" >>"$deps/logs/apt-source.log" 2>&1; done)
}
srcdir() { find "$deps/src" -maxdepth 1 -type d -name "$1-[0-9]*" -print -quit; }

# The JSON library is header-only: copied so that the cross build never sees the host's
# /usr/include.
copy_json_headers() {
  mkdir -p "$prefix/include" "$prefix/share/cmake"
  cp -r /usr/include/nlohmann "$prefix/include/"
  cp -r /usr/share/cmake/nlohmann_json "$prefix/share/cmake/"
}

# SDL2_image's installed package asks for libpng and libjpeg even with the stb backend.
unrequire_image_codecs() {
  sed -i -E 's/^if\(SDL2IMAGE_(JPG|PNG) AND NOT SDL2IMAGE_VENDORED/if(SDL2IMAGE_\1 AND NOT SDL2IMAGE_BACKEND_STB AND NOT SDL2IMAGE_VENDORED/' \
    "$prefix/lib/cmake/SDL2_image/SDL2_imageConfig.cmake"
}
