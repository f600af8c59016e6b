#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Installs the Debian 12 packages the program and its tests need (apt-get only;
# sudo when not root) and generates the Czech locale the tests run under.
# A machine that has everything already needs neither network nor sudo.
set -euo pipefail

# Real package names only: a virtual package (one that others merely provide)
# never shows as installed, so it would send every run to apt-get.
packages=(
    cmake ninja-build g++ ccache pkg-config
    qt6-base-dev qt6-base-dev-tools qt6-svg-dev libqt6sql6-sqlite libqt6sql6-psql libgl-dev
    qt6-translations-l10n locales
    libsqlite3-dev libsimpleini-dev libdxflib-dev libgif-dev
    libgtest-dev libgmock-dev libbenchmark-dev
    postgresql
    xvfb xauth fonts-dejavu-core poppler-utils python3-ezdxf clang-format
)
locale_name="cs_CZ.UTF-8"

sudo=""
[ "$(id -u)" -ne 0 ] && sudo="sudo"

installed() {
    dpkg-query -W -f='${db:Status-Status}' "$1" 2>/dev/null | grep -qx installed
}

has_locale() {
    # `locale -a` spells it cs_CZ.utf8.
    locale -a 2>/dev/null | grep -qix "cs_CZ\.utf-\?8"
}

missing=()
for p in "${packages[@]}"; do
    installed "$p" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
    echo "Installing: ${missing[*]}"
    $sudo apt-get update -qq
    DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi

if ! has_locale; then
    echo "Generating the locale $locale_name"
    if grep -q "^# *$locale_name UTF-8" /etc/locale.gen; then
        $sudo sed -i "s/^# *$locale_name UTF-8/$locale_name UTF-8/" /etc/locale.gen
    elif ! grep -q "^$locale_name UTF-8" /etc/locale.gen; then
        echo "$locale_name UTF-8" | $sudo tee -a /etc/locale.gen >/dev/null
    fi
    $sudo locale-gen
fi
