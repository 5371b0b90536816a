#!/usr/bin/env bash
# Drives the real varnel.exe as a person would, with xdotool on the virtual
# display: Ctrl+O, the path typed into the file dialog, Enter; the title;
# Ctrl+S and the bytes on disk; a double click and a click on a row, an
# edit in place, a check box turned off, the checked lines extracted and
# saved; then an unsaved change, Esc, and No to the save prompt; then the
# same kind of work with the keyboard alone, Ctrl+S during a typed edit
# among it; then a UTF-8 and a UTF-16 file, a Chinese line typed into each
# and saved in its own encoding (screenshots into the folder given second).
# Run by scripts/test.sh once the display and the Wine prefix are up.
set -euo pipefail
exe="$1"
shots="${2:-}"
work="$(mktemp -d "${TMPDIR:-/tmp}/varnel-e2e.XXXXXX")"
trap 'chattr -i "$work/locked" 2>/dev/null || true; rm -rf "$work"' EXIT
printf '[a]\nx=1\ny=2\n' > "$work/fixture.ini"
dospath="$(winepath -w "$work/fixture.ini" 2>/dev/null)"

fail() { echo "exe scenario: $*" >&2; exit 1; }

# Waits up to 30 s for a shown window whose name matches; prints its id.
# Wine names a window before it maps it, and a window not yet mapped takes
# no focus (X answers BadMatch, which ends xdotool).
wait_window() {
  local id
  for _ in $(seq 1 60); do
    id="$(xdotool search --onlyvisible --name "$1" 2>/dev/null | head -1 || true)"
    if [ -n "$id" ]; then echo "$id"; return 0; fi
    sleep 0.5
  done
  return 1
}
# Gives a window the keyboard focus, waiting up to 30 s for it to take it;
# asks again while X refuses (the window still being mapped).
focus_window() {
  local deadline=$((SECONDS + 30))
  until timeout 10 xdotool windowfocus --sync "$1" 2>/dev/null; do
    [ "$SECONDS" -lt "$deadline" ] || fail "window $1 did not take the focus within 30 s"
    sleep 0.2
  done
}
# Starts the exe and opens `path` with the keyboard alone: Ctrl+O, the path
# typed into the dialog, Enter. Sets `program` and `main`; fails with
# `failure` when the title does not then name `name`.
start_and_open_by_keys() {
  local path="$1" name="$2" failure="$3" dialog
  wine "$exe" >/dev/null 2>&1 &
  program=$!
  main="$(wait_window '^Varnel')" || fail "the main window did not appear"
  xdotool mousemove --window "$main" 300 200
  focus_window "$main"
  xdotool key --clearmodifiers ctrl+o
  dialog="$(wait_window '^打开文件$')" || fail "Ctrl+O showed no file dialog"
  focus_window "$dialog"
  sleep 0.5
  xdotool type --delay 10 "$path"
  xdotool key Return
  wait_window "^Varnel-.*$name\$" >/dev/null || fail "$failure"
}

# Right after Open: Tab from the tree to the list, Down twice to row 2,
# 编辑(&E) > 编辑选定项(&E), its text selected, so that what is typed
# replaces it.
edit_row_2_by_keys() {
  sleep 1
  xdotool key Tab Down Down
  sleep 0.5
  xdotool key --clearmodifiers alt+e
  sleep 0.5
  xdotool key e
  sleep 1
  xdotool key ctrl+a
}

# Waits up to 30 s for the file to hold exactly the expected bytes (a
# printf format), or those of the file given with --as.
wait_bytes() {
  local expected
  if [ "$2" = --as ]; then expected="$(od -An -tx1 "$3")"; else expected="$(printf "$2" | od -An -tx1)"; fi
  for _ in $(seq 1 60); do
    if [ "$(od -An -tx1 "$1")" = "$expected" ]; then return 0; fi
    sleep 0.5
  done
  return 1
}

wine "$exe" >/dev/null 2>&1 &
program=$!
main="$(wait_window '^Varnel')" || fail "the main window did not appear"

focus_window "$main"
xdotool key --clearmodifiers ctrl+o
dialog="$(wait_window '^打开文件$')" || fail "Ctrl+O showed no file dialog"
focus_window "$dialog"
sleep 0.5
xdotool type --delay 10 "$dospath"
xdotool key Return
wait_window "^Varnel-.*fixture.ini\$" >/dev/null || fail "the title does not name the opened file"

focus_window "$main"
xdotool key --clearmodifiers ctrl+s
wait_bytes "$work/fixture.ini" '[a]\r\nx=1\r\ny=2\r\n' || fail "Ctrl+S did not write the lines with CR LF"
wait_window "^Varnel1.0-.*fixture.ini\$" >/dev/null || fail "the title after saving is wrong"

# Row 1 of the list, in the window's own coordinates: the list's design
# place below the menu bar, its header, and rows of about 17 pixels.
row1_x=260
row1_y=92
xdotool mousemove --window "$main" "$row1_x" "$row1_y" click --repeat 2 --delay 120 1
sleep 1
xdotool mousemove --window "$main" "$row1_x" "$row1_y" click 1
sleep 1
# 编辑(&E) > 编辑选定项(&E), type over the selected text, Enter.
xdotool key --clearmodifiers alt+e
sleep 0.5
xdotool key e
sleep 1
xdotool key ctrl+a
xdotool type --delay 20 'x=9'
xdotool key Return
sleep 1
# Down to row 2, Space turns its check box off; 工具(&T) > 提取钩选项(&S).
xdotool key Down space
sleep 0.5
xdotool key --clearmodifiers alt+t
sleep 0.5
xdotool key s
sleep 1
xdotool key --clearmodifiers ctrl+s
wait_bytes "$work/fixture.ini" '[a]\r\nx=9\r\n' || fail "the edited, checked lines were not saved"

# An unsaved change: 编辑(&E) > 向下插入项(&D), Enter. Esc asks; No closes.
xdotool key --clearmodifiers alt+e
sleep 0.5
xdotool key d
sleep 1
xdotool key Return
sleep 1
xdotool key Escape
prompt="$(wait_window '^询问$')" || fail "closing with unsaved changes did not ask"
focus_window "$prompt"
xdotool key n
for _ in $(seq 1 60); do kill -0 "$program" 2>/dev/null || break; sleep 0.5; done
if kill -0 "$program" 2>/dev/null; then fail "No to the prompt did not close the program"; fi
wait_bytes "$work/fixture.ini" '[a]\r\nx=9\r\n' || fail "No changed the file"

# The keyboard alone, the pointer resting on the window: Ctrl+O, Tab from
# the tree to the list, the arrows to row 1, 编辑(&E) > 编辑选定项(&E),
# type, Enter, Ctrl+S: the typed line is in the file though no mouse
# release re-rendered the text view.
printf '[a]\nx=1\ny=2\n' > "$work/keys.ini"
keyspath="$(winepath -w "$work/keys.ini" 2>/dev/null)"
start_and_open_by_keys "$keyspath" 'keys.ini' "the keyboard's Open did not open the file"
edit_row_2_by_keys
xdotool type --delay 20 'x=7'
xdotool key Return
sleep 1
xdotool key --clearmodifiers ctrl+s
wait_bytes "$work/keys.ini" '[a]\r\nx=7\r\ny=2\r\n' || fail "the line edited with the keyboard was not saved"

# Row 2 edited and not confirmed, then Ctrl+S: the edit ends first, as
# Enter would end it, and the file holds the line on the screen. Up takes
# the selection back to row 1 for what follows.
xdotool key Down
sleep 0.3
xdotool key --clearmodifiers alt+e
sleep 0.5
xdotool key e
sleep 1
xdotool key ctrl+a
xdotool type --delay 20 'y=8'
xdotool key --clearmodifiers ctrl+s
wait_bytes "$work/keys.ini" '[a]\r\nx=7\r\ny=8\r\n' || fail "Ctrl+S during an edit did not save the typed line"
wait_window "^Varnel1.0-.*keys.ini\$" >/dev/null || fail "the title after saving a typed line is wrong"
sleep 0.5
xdotool key Up
sleep 0.3

# The find window from the keyboard: Ctrl+F, type at once, Tab to
# 查找下一个, Space; an absent text asks whether to start again; No, Esc.
xdotool key --clearmodifiers ctrl+f
find="$(wait_window '^查找$')" || fail "Ctrl+F showed no find window"
sleep 0.5
xdotool type --delay 20 'absent'
xdotool key Tab
sleep 0.3
xdotool key space
question="$(wait_window '^查找失败$')" || fail "Tab and Space did not search (or the typing went nowhere)"
focus_window "$question"
xdotool key n
sleep 0.5
xdotool key Escape
for _ in $(seq 1 20); do xdotool search --name '^查找$' >/dev/null 2>&1 || break; sleep 0.5; done
xdotool search --name '^查找$' >/dev/null 2>&1 && fail "Esc did not close the find window"

# Tab from the list to the text view and back: Space then turns over row
# 1's check box; the checked lines, extracted and saved, show it did.
sleep 0.5
xdotool key Tab
sleep 0.3
xdotool key shift+Tab
sleep 0.3
xdotool key space
sleep 0.3
xdotool key --clearmodifiers alt+t
sleep 0.5
xdotool key s
sleep 1
xdotool key --clearmodifiers ctrl+s
wait_bytes "$work/keys.ini" '[a]\r\ny=8\r\n' || fail "Tab and Shift+Tab did not bring the focus back to the list"
xdotool key Escape
for _ in $(seq 1 60); do kill -0 "$program" 2>/dev/null || break; sleep 0.5; done
if kill -0 "$program" 2>/dev/null; then fail "Esc did not close the saved document's window"; fi
# A UTF-8 file as Notepad saves it and a UTF-16 one, each opened with the
# keyboard: its Chinese rows and its encoding in the status bar (the
# screenshot shows them), row 2 typed over in Chinese, Ctrl+S: the file
# holds the new line in its own encoding, CR LF after every line, the mark
# kept.
encoded_round_trip() {
  local name="$1" encoding="$2" mark="$3"
  { printf "$mark"; printf '[服务器]\n名称=测试\n' | iconv -f UTF-8 -t "$encoding"; } > "$work/$name"
  { printf "$mark"; printf '[服务器]\r\n名称=新的\r\n' | iconv -f UTF-8 -t "$encoding"; } > "$work/$name.expected"
  start_and_open_by_keys "$(winepath -w "$work/$name" 2>/dev/null)" "$name" "the $encoding file did not open"
  edit_row_2_by_keys
  # Each Chinese character takes a keycode xdotool maps for it; slowly,
  # or one may be lost on the way.
  xdotool type --delay 120 '名称=新的'
  sleep 0.5
  [ -z "$shots" ] || import -window root "$shots/e2e-$name.png"
  xdotool key --clearmodifiers ctrl+s
  wait_bytes "$work/$name" --as "$work/$name.expected" || fail "the Chinese line was not saved in $encoding"
  xdotool key Escape
  for _ in $(seq 1 60); do kill -0 "$program" 2>/dev/null || break; sleep 0.5; done
  if kill -0 "$program" 2>/dev/null; then fail "Esc did not close the $encoding document's window"; fi
}
encoded_round_trip utf8.ini UTF-8 ''
encoded_round_trip utf16.ini UTF-16LE '\xff\xfe'

# A line typed and not confirmed, then Ctrl+O: the edit ends first, so the
# document is modified and the save question comes; Yes saves the typed
# line. The file lies in a folder that takes no new file (chattr +i), as
# under a protected program folder: it is written in place.
mkdir -p "$work/locked"
printf '[a]\nx=1\n' > "$work/locked/doc.ini"
locked=1
chattr +i "$work/locked" 2>/dev/null || locked=0
lockedpath="$(winepath -w "$work/locked/doc.ini" 2>/dev/null)"
start_and_open_by_keys "$lockedpath" 'doc.ini' "the file in the locked folder did not open"
edit_row_2_by_keys
xdotool type --delay 20 'x=typed'
xdotool key --clearmodifiers ctrl+o
prompt="$(wait_window '^询问$')" || fail "Ctrl+O during an edit did not ask to save the typed line"
focus_window "$prompt"
xdotool key y
dialog="$(wait_window '^打开文件$')" || fail "after Yes no file dialog came"
focus_window "$dialog"
xdotool key Escape
failed="$(wait_window '^失败$')" || fail "a cancelled open said nothing"
focus_window "$failed"
xdotool key Return
wait_bytes "$work/locked/doc.ini" '[a]\r\nx=typed\r\n' ||
  fail "the typed line was not saved (folder locked: $locked)"
[ "$(ls "$work/locked")" = "doc.ini" ] || fail "a stray file was left beside the document"
focus_window "$main"
xdotool key Escape
for _ in $(seq 1 60); do kill -0 "$program" 2>/dev/null || break; sleep 0.5; done
if kill -0 "$program" 2>/dev/null; then fail "Esc did not close the saved document's window"; fi
[ "$locked" = 1 ] || echo "exe scenario: chattr +i was refused here; the locked folder was not locked" >&2
echo "exe scenario passed"
