#!/bin/bash
# Draws the pictures of the launch screens as @2x PNGs under resources/images
# (or the folder given): the guide's six feature signs, the welcome
# advertisement's skip picture, the launch advertisement, the desktop's
# backgrounds, tile signs, badge dot and menu sign. Needs ImageMagick
# (installed by scripts/setup) and the Noto CJK fonts.
#
#     tools/images/draw_launch_pictures.sh [output folder]
set -euo pipefail
out="${1:-$(dirname "$0")/../../resources/images}"
font=/usr/share/fonts/opentype/noto/NotoSansCJK-Bold.ttc
cd "$out"

# A white circle with a coloured sign (the guide's pages).
guide_sign() { convert -size 144x144 xc:none -fill white -draw "circle 72,72 72,4" -font "$font" -pointsize 64 \
    -fill "$2" -gravity center -annotate +0+2 "$3" "$1"; }
guide_sign "引导_练习@2x.png" "#1B8FA3" "练"
guide_sign "引导_测试@2x.png" "#3AA295" "测"
guide_sign "引导_模考@2x.png" "#F5A623" "考"
guide_sign "引导_直播@2x.png" "#E8615A" "播"
guide_sign "引导_错题@2x.png" "#7B68C8" "错"
guide_sign "引导_资讯@2x.png" "#4A90E2" "讯"

# A light circle with a white sign (the desktop's tiles).
tile_sign() { convert -size 120x120 xc:none -fill "#FFFFFF33" -draw "circle 60,60 60,4" -font "$font" -pointsize 52 \
    -fill white -gravity center -annotate +0+2 "$2" "$1"; }
tile_sign "桌面_测试@2x.png" "测"
tile_sign "桌面_模考@2x.png" "考"
tile_sign "桌面_考点@2x.png" "点"
tile_sign "桌面_复习@2x.png" "复"
tile_sign "桌面_资讯@2x.png" "讯"
tile_sign "桌面_考区@2x.png" "区"

# The skip picture: "跳过" on the left, room for the seconds on the right.
convert -size 140x74 xc:none -fill "#00000088" -draw "roundrectangle 0,0 139,73 36,36" -font "$font" -pointsize 28 \
    -fill white -gravity west -annotate +18+0 "跳过" "tiaoguo@2x.png"
for size in 320x480 640x960 1080x1920; do convert -size "$size" gradient:"#3AA295"-"#23ACC4" "bg_$size.png"; done
convert -size 640x1136 gradient:"#23ACC4"-"#0E5E6F" -font "$font" -fill white -gravity center \
    -pointsize 64 -annotate +0-160 "QuorexDurel" -pointsize 40 -annotate +0-60 "公考路上 一起同行" \
    -pointsize 28 -fill "#FFFFFFCC" -annotate +0+380 "行测 · 申论 · 面试" "广告_启动@2x.png"
convert -size 20x20 xc:none -fill "#FF3B30" -draw "circle 10,10 10,1" "红点@2x.png"
convert -size 44x44 xc:none -fill white -draw "roundrectangle 8,11 36,14 1,1" -draw "roundrectangle 8,20 36,23 1,1" \
    -draw "roundrectangle 8,29 36,32 1,1" "菜单@2x.png"
