#!/usr/bin/env bash
# Builds every model under assets/models from the scripts in scripts/models with Blender, which
# only this script installs: the game builds from the committed .glb files.
#   bash scripts/make_models.sh [MODEL_SCRIPT...]     e.g. Prospector (default: all of them)
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/steps.sh

if ! command -v blender >/dev/null; then
  log="$(steps_log models-setup)"
  SUDO=()
  if [ "$(id -u)" -ne 0 ]; then
    SUDO=(sudo)
    sudo -v
  fi
  step "models: updating the package lists" "$log" \
    "${SUDO[@]}" env DEBIAN_FRONTEND=noninteractive apt-get update -q
  step "models: installing blender" "$log" \
    "${SUDO[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y -q --no-install-recommends blender
fi

scripts=("$@")
if [ ${#scripts[@]} -eq 0 ]; then
  for f in scripts/models/*.py; do
    name=$(basename "$f" .py)
    case "$name" in lowpoly | people) ;; *) scripts+=("$name") ;; esac
  done
fi
mkdir -p assets/models
log="$(steps_log models)"
for name in "${scripts[@]}"; do
  step "models: $name" "$log" blender --background --factory-startup --python "scripts/models/$name.py"
done
echo "models: assets/models holds $(du -sh assets/models | cut -f1)"
