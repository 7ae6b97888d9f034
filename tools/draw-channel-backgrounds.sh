#!/bin/sh
# Draws the channel pages' background band (Fondo.jpg, stretched to the model's
# width) and its rounded right-hand end (FondoFinal.jpg) into ostrel/pictures.
# The band changes only from top to bottom, so any stretch keeps its look.
# Needs ImageMagick; run from the repository's root after changing the look.
set -eu
out=ostrel/pictures
page='#E6F0F5'   # the window's colour, around the rounded end
top='#FFFFFF'
bottom='#C9DCEA'
gold='#F5C837'
navy='#1F3A59'
band() {  # band WIDTH FILE: a navy rule, the gradient, then navy, gold and navy rules
  convert \( -size "$1"x1 xc:"$navy" \) -size "$1"x33 gradient:"$top"-"$bottom" \
    \( -size "$1"x2 xc:"$navy" \) \( -size "$1"x2 xc:"$gold" \) \( -size "$1"x2 xc:"$navy" \) \
    -append "$2"
}
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
band 64 "$tmp/fondo.png"
convert "$tmp/fondo.png" -quality 95 "$out/Fondo.jpg"
band 60 "$tmp/end.png"
convert -size 60x40 xc:"$page" "$tmp/end.png" \
  \( -size 60x40 xc:black -fill white -draw 'roundrectangle -40,0 57,39 20,20' \) \
  -composite \
  -fill none -stroke "$navy" -strokewidth 1 -draw 'roundrectangle -40,0.5 57.5,39 20,20' \
  -quality 95 "$out/FondoFinal.jpg"
