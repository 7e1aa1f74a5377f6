#!/bin/sh
# Draws the pictures of the four wall macros in the wall macro dialog, each
# shape with the letters of its grid rows where they measure: the rectangle
# (A width, B depth), the L (A, B the whole plan, C the width of the wing at
# the far end, D the depth of the near part), the rectangle with a bay (A, B
# the main body, C the bay's depth, D its width, E its distance from the
# right-hand corner) and the open U against an existing building (A depth,
# B width). Run it from the repository root; it writes
# resources/bitmaps/wallmacro_*.png.
set -e
OUT=resources/bitmaps
LABELS="-stroke none -fill #1f3fbf -font DejaVu-Sans -pointsize 10"
convert -size 120x90 xc:white -stroke black -strokewidth 2 -fill none \
  -draw "rectangle 18,16 100,70" $LABELS \
  -annotate +56+84 A -annotate +106+47 B $OUT/wallmacro_rectangle.png
convert -size 120x90 xc:white -stroke black -strokewidth 2 -fill none \
  -draw "polyline 22,76 86,76 86,12 54,12 54,44 22,44 22,76" $LABELS \
  -annotate +51+88 A -annotate +91+48 B -annotate +66+10 C -annotate +10+64 D $OUT/wallmacro_l.png
convert -size 120x90 xc:white -stroke black -strokewidth 2 -fill none \
  -draw "polyline 20,78 92,78 92,42 70,42 70,24 43,24 43,42 20,42 20,78" $LABELS \
  -annotate +53+89 A -annotate +97+64 B -annotate +34+36 C -annotate +53+21 D -annotate +78+39 E $OUT/wallmacro_bay.png
convert -size 120x90 xc:white -stroke '#999999' -strokewidth 1 -fill '#e8e8e8' \
  -draw "rectangle 8,4 112,20" -stroke black -strokewidth 2 -fill none \
  -draw "polyline 25,20 25,70 95,70 95,20" $LABELS \
  -annotate +12+50 A -annotate +57+84 B $OUT/wallmacro_u.png
