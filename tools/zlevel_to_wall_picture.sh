#!/bin/sh
# Draws the section beside the fields of "Z-level roof surface to wall": the
# wall with its plate, the rafter at pitch A and depth B over it, and where
# each letter measures (C wall height, D overhang, E offset, F SOP overhang,
# G height at the wall plate, H cantilever, J end height, K height at the
# offset; heights from the wall top, the grey line). Run it from the
# repository root; it writes resources/bitmaps/zlevel_to_wall.png.
exec convert -size 200x200 xc:white -stroke black -strokewidth 2 -fill none \
 -draw "rectangle 130,120 160,195" \
 -strokewidth 1 -fill '#d8c8a0' -draw "rectangle 130,112 160,120" \
 -fill '#e8d8b0' -stroke black -draw "polygon 20,158 195,57 195,71 20,172" \
 -fill none -stroke '#1f3fbf' -strokewidth 1 \
 -draw "line 20,186 130,186" -draw "line 20,182 20,190" -draw "line 130,182 130,190" \
 -draw "line 70,176 130,176" -draw "line 70,172 70,180" \
 -draw "line 111,127 130,127" -draw "line 111,123 111,131" \
 -draw "line 20,196 111,196" -draw "line 111,192 111,199" \
 -draw "line 125,120 125,96" -draw "line 121,96 129,96" \
 -draw "line 12,120 12,158" -draw "line 8,158 16,158" \
 -draw "line 70,120 70,131" \
 -draw "line 172,195 172,120" -draw "line 168,120 176,120" -draw "line 168,195 176,195" \
 -stroke '#999999' -draw "line 8,120 130,120" \
 -stroke '#b01010' -draw "line 150,80 190,80" -draw "arc 110,40 190,120 -30,0" \
 -stroke none -fill '#1f3fbf' -font DejaVu-Sans -pointsize 12 \
 -annotate +42+184 'D' -annotate +96+174 'E' -annotate +115+140 'H' -annotate +62+194 'F' \
 -annotate +114+92 'G' -annotate +0+144 'J' -annotate +58+131 'K' -annotate +177+162 'C' \
 -fill '#b01010' -annotate +176+78 'A' -annotate +184+100 'B' \
 resources/bitmaps/zlevel_to_wall.png
