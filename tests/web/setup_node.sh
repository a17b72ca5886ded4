#!/bin/sh
# Installs the page tests' Node packages (puppeteer-core, which downloads no
# browser) from the committed lock file, once per change of it.
#
# Usage: setup_node.sh SOURCE_DIR NODE_DIR
set -eu
source_dir=$1
node_dir=$2
mkdir -p "$node_dir"
if cmp -s "$source_dir/package-lock.json" "$node_dir/package-lock.json" && [ -d "$node_dir/node_modules/puppeteer-core" ]; then
  exit 0
fi
cp "$source_dir/package.json" "$source_dir/package-lock.json" "$node_dir/"
cd "$node_dir"
npm ci --no-audit --no-fund --loglevel=error
