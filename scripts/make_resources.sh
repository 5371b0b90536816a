#!/usr/bin/env bash
# Regenerates the bitmap strips and icons under src/forms/res/ from the
# famfamfam Silk icons (CC-BY 2.5, Debian package famfamfam-silk). The
# generated files are committed, so a build needs neither this script nor
# its tools.
#
# Strips are 32-bit bitmaps with straight (not premultiplied) alpha, for
# image lists created for 32-bit colour: the soft edges are blended with
# whatever lies behind, so no pixel keeps a colour that stood in for
# transparency. Icons in 16 or 256 colours have only a 1-bit mask, so their
# images are enlarged pixel for pixel and every pixel is either drawn or not.
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/lib.sh"
varnel_ensure_packages famfamfam-silk imagemagick fonts-dejavu-core

silk=/usr/share/icons/silk/16x16
out="$VARNEL_ROOT/src/forms/res"
mkdir -p "$out"
work="$(mktemp -d "${TMPDIR:-/tmp}/varnel-res.XXXXXX")"
trap 'rm -rf "$work"' EXIT

# ---- pictures the set has no single icon for, made from its pieces ----

# A downward arrow beside a list: the bullets and the start of the lines,
# the arrow on the right.
convert -size 16x16 xc:none \
  \( "$silk/text_list_bullets.png" -crop 9x16+0+0 +repage \) -composite \
  \( "$silk/arrow_down.png" -crop 8x16+4+0 +repage \) -geometry +8+0 -composite \
  "$work/list_arrow_down.png"

# Horizontal lines between blue square brackets.
convert -size 16x16 xc:none \
  \( "$silk/text_align_justify.png" -crop 6x16+5+0 +repage \) -geometry +5-1 -composite \
  -fill '#2f64b5' -stroke none \
  -draw 'rectangle 1,1 2,13' -draw 'rectangle 3,1 4,2' -draw 'rectangle 3,12 4,13' \
  -draw 'rectangle 13,1 14,13' -draw 'rectangle 11,1 12,2' -draw 'rectangle 11,12 12,13' \
  "$work/lines_in_brackets.png"

# A grid with a magnifying glass: the glass is what page_white_magnify
# adds to page_white (the pixels that differ, in its lower right part).
convert "$silk/page_white_magnify.png" "$silk/page_white.png" -compose difference -composite \
  -alpha off -colorspace gray -threshold 6% \
  -region 16x6+0+0 -fill black -colorize 100% +region \
  -region 5x16+0+0 -fill black -colorize 100% +region \
  -morphology close square:1 "$work/glass_mask.png"
convert "$work/glass_mask.png" \( "$silk/page_white_magnify.png" -alpha extract \) \
  -compose multiply -composite -alpha off "$work/glass_alpha.png"
convert "$silk/page_white_magnify.png" -alpha off "$work/glass_alpha.png" -compose copy_opacity -composite \
  "$work/glass.png"
convert "$silk/table.png" "$work/glass.png" -compose over -composite "$work/table_magnify.png"

# A page with a question mark.
convert "$silk/page_white.png" -font DejaVu-Sans-Bold -pointsize 12 -fill '#2f64b5' \
  -gravity center -annotate +0+1 '?' "$work/page_question.png"

# A red lightning bolt: the yellow one turned to red.
convert "$silk/lightning.png" -modulate 100,120,76 "$work/lightning_red.png"

# ---- strips ----

# piece <name>: the path of a Silk icon, or of a picture made above.
piece() {
  if [ -f "$work/$1.png" ]; then echo "$work/$1.png"; else echo "$silk/$1.png"; fi
}

# The row of a 16 x 16 image that can go to make it 15 high: an empty
# bottom row, else the row most like the one below it (the middle of a
# page, say), so that no outline is cut off.
row_to_drop() {
  if [ "$(convert "$1" -alpha extract -crop 16x1+0+15 +repage -format '%[fx:maxima]' info:)" = 0 ]; then
    echo 15
    return
  fi
  convert "$1" -background gray50 -flatten \( +clone -roll +0-1 \) -compose difference -composite \
    -colorspace gray -scale 1x16! -crop 1x15+0+0 txt:- |
    awk -F'[,:() ]+' 'NR > 1 && (best == "" || $4 < best) { best = $4; row = $2 } END { print row }'
}

# strip <file> <height> <piece>...: one row of 16-pixel-wide images.
strip() {
  local file="$1" height="$2"
  shift 2
  local args=() name path
  for name in "$@"; do
    path="$(piece "$name")"
    if [ "$height" = 15 ]; then
      args+=( \( "$path" -chop "0x1+0+$(row_to_drop "$path")" \) )
    else
      args+=( "$path" )
    fi
  done
  # Fully transparent pixels are written black, so that they show nothing
  # even where a drawing ignores the alpha.
  convert "${args[@]}" +append -background black -alpha background \
    -define bmp3:alpha=true "BMP3:$out/$file"
}

# The toolbar's 39 images; the buttons show 0 new, 1 open, 2 save,
# 22 save as, 19 extract all, 32 extract checked, 14 extract tree, 28 find.
toolbar=(
  page_white_star folder_page disk cut page_white_copy page_white_paste
  arrow_undo arrow_redo printer page_white_magnify table_multiple help
  door_in building list_arrow_down lightning lightning_add building_add
  page_white_text page_white_edit cog wrench picture tag_blue book_open
  application_form_edit page_white_gear folder_explore magnifier bricks
  note page_white_stack pencil application_view_list accept cancel
  information error star
)
strip toolbar.bmp 15 "${toolbar[@]}"

# The entry list's ten small images.
strip list.bmp 16 printer page_white_magnify table_magnify page_question door_in \
  building lightning_red lightning disk building_add

# The tree: 0 a computer with a drive, 1 an organisation chart.
strip tree.bmp 16 computer chart_organisation

# The status bar: 4 lines between brackets (the selected row), 5 a red pen.
strip status.bmp 15 information page_white cog help lines_in_brackets pencil_delete

# ---- icons ----

# icon_image <png> <size> <colours> <out.miff>: the image enlarged pixel
# for pixel, every pixel at least a tenth opaque drawn and the rest left
# out. A soft pixel is first made twice as opaque and laid on white, so
# that the set's half-transparent outlines stay visible as grey lines.
icon_image() {
  convert "$1" -filter point -resize "$2x$2" \
    \( +clone -alpha extract -threshold 10% \) \
    \( -clone 0 -channel A -evaluate multiply 2 +channel -background white -flatten \) \
    -delete 0 +swap -alpha off -compose copy_opacity -composite \
    -background black -alpha background -dither None -colors "$3" -type PaletteMatte "$4"
}

# The window icon: one 32 x 32 image in 256 colours. The about window's
# logo: 48 x 48 in 256 colours.
icon_image "$silk/page_white_gear.png" 32 256 "$work/main32.miff"
convert "$work/main32.miff" "$out/varnel.ico"
icon_image "$silk/page_white_gear.png" 48 256 "$work/logo48.miff"
convert "$work/logo48.miff" "$out/logo.ico"

# The find window's icon: a smiley, 32 x 32 in 16 and in 256 colours and
# 48 x 48 in 256 colours.
icon_image "$silk/emoticon_smile.png" 32 16 "$work/smile32_16.miff"
icon_image "$silk/emoticon_smile.png" 32 256 "$work/smile32.miff"
icon_image "$silk/emoticon_smile.png" 48 256 "$work/smile48.miff"
convert "$work/smile32_16.miff" "$work/smile32.miff" "$work/smile48.miff" "$out/search.ico"

varnel_log "resources written to $out"
