# Sourced by play.sh and test.sh: makes sure the Debian packages the build needs are present.
ASHROAD_PACKAGES="g++ cmake ninja-build pkg-config libsdl2-dev libsdl2-ttf-dev libsdl2-mixer-dev
libssl-dev nlohmann-json3-dev libgtest-dev libgmock-dev libbenchmark-dev fonts-dejavu-core tzdata
libcpp-httplib-dev libsqlite3-dev libpq-dev postgresql"

ashroad_check_packages() {
  local missing=""
  for pkg in $ASHROAD_PACKAGES; do
    if ! dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null | grep -q "install ok installed"; then
      missing="$missing $pkg"
    fi
  done
  [ -z "$missing" ] && return 0
  if [ "$(id -u)" -eq 0 ]; then
    echo "Installing:$missing"
    export DEBIAN_FRONTEND=noninteractive
    apt-get update -qq && apt-get install -y -qq $missing || { echo "apt-get failed"; exit 1; }
  else
    echo "Some packages are missing. Install them with:"
    echo "  sudo apt-get install$missing"
    exit 1
  fi
}

ashroad_jobs() {
  nproc 2>/dev/null || echo 4
}
