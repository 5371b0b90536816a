#!/usr/bin/env bash
# Regenerates the bitmap strips and icons under src/forms/res/ from the
# famfamfam Silk icons (CC-BY 2.5, Debian package famfamfam-silk). The
# generated files are committed, so a build needs neither this script nor
# its tools. Its output depends only on its input: a second run writes the
# same bytes.
#
# Every strip comes at 100 %, 150 % and 200 % (name.bmp, name-150.bmp,
# name-200.bmp), for screens at 96, 144 and 192 DPI, and the icons hold the
# sizes Windows asks for at those scales. The 16-pixel pictures are
# enlarged pixel for pixel by whole or half steps (1.5 and 2 times for the
# strips, up to 6 times for the icons), never smoothed, so that they stay
# sharp: at 1.5 times every second pixel is doubled.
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

# The row of an n x n image that can go to make it one row lower: an empty
# bottom row, else the row most like the one below it (the middle of a
# page, say), so that no outline is cut off.
row_to_drop() {
  local n
  n="$(identify -format '%h' "$1")"
  if [ "$(convert "$1" -alpha extract -crop "${n}x1+0+$((n - 1))" +repage -format '%[fx:maxima]' info:)" = 0 ]; then
    echo $((n - 1))
    return
  fi
  convert "$1" -background gray50 -flatten \( +clone -roll +0-1 \) -compose difference -composite \
    -colorspace gray -scale "1x$n!" -crop "1x$((n - 1))+0+0" txt:- |
    awk -F'[,:() ]+' 'NR > 1 && (best == "" || $4 < best) { best = $4; row = $2 } END { print row }'
}

# enlarged <png> <percent>: the picture enlarged pixel for pixel (the
# path of a file made once).
enlarged() {
  local made="$work/$(basename "$1" .png)@$2.png"
  [ -f "$made" ] || convert "$1" -filter point -resize "$2%" "$made"
  echo "$made"
}

# strip <name> <height> <piece>...: one row of 16-pixel-wide images, 16 or
# 15 high, at each scale. A 15-high image is its 16-high picture less one
# row; at 200 % it is the 100 % image doubled, at 150 % the picture
# enlarged less one row of its own.
strip() {
  local name="$1" height="$2"
  shift 2
  local percent file args piece_name path big
  for percent in 100 150 200; do
    file="$name.bmp"
    [ "$percent" = 100 ] || file="$name-$percent.bmp"
    args=()
    for piece_name in "$@"; do
      path="$(piece "$piece_name")"
      if [ "$height" = 15 ] && [ "$percent" = 150 ]; then
        big="$(enlarged "$path" 150)"
        args+=( \( "$big" -chop "0x1+0+$(row_to_drop "$big")" \) )
      elif [ "$height" = 15 ]; then
        args+=( \( "$path" -chop "0x1+0+$(row_to_drop "$path")" -filter point -resize "$percent%" \) )
      else
        args+=( \( "$path" -filter point -resize "$percent%" \) )
      fi
    done
    # Fully transparent pixels are written black, so that they show nothing
    # even where a drawing ignores the alpha.
    convert "${args[@]}" +append -background black -alpha background \
      -define bmp3:alpha=true "BMP3:$out/$file"
  done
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
strip toolbar 15 "${toolbar[@]}"

# The entry list's ten small images.
strip list 16 printer page_white_magnify table_magnify page_question door_in \
  building lightning_red lightning disk building_add

# The tree: 0 a computer with a drive, 1 an organisation chart.
strip tree 16 computer chart_organisation

# The status bar: 4 lines between brackets (the selected row), 5 a red pen.
strip status 15 information page_white cog help lines_in_brackets pencil_delete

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

# icon <png> <out.ico> <size/colours>...: an icon of those images. Windows
# asks a window for a small and a large icon, 16 and 32 pixels at 100 %,
# 24 and 48 at 150 %, 32 and 64 at 200 %.
icon() {
  local png="$1" ico="$2" image size colours images=()
  shift 2
  for image in "$@"; do
    size="${image%/*}"
    colours="${image#*/}"
    icon_image "$png" "$size" "$colours" "$work/$(basename "$ico" .ico)-$size-$colours.miff"
    images+=( "$work/$(basename "$ico" .ico)-$size-$colours.miff" )
  done
  convert "${images[@]}" "$out/$ico"
}

# The window icon: a 32 x 32 image in 256 colours, and the other sizes in
# 256 colours too.
icon "$silk/page_white_gear.png" varnel.ico 32/256 16/256 24/256 48/256 64/256
# The about window's logo: 48 x 48 in 256 colours, and at 150 and 200 %.
icon "$silk/page_white_gear.png" logo.ico 48/256 72/256 96/256
# The find window's icon: a smiley, 32 x 32 in 16 and in 256 colours and
# 48 x 48 in 256 colours, and the other sizes in 256 colours.
icon "$silk/emoticon_smile.png" search.ico 32/16 32/256 48/256 16/256 24/256 64/256

varnel_log "resources written to $out"
