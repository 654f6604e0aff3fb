# shellcheck shell=bash
# Where the controls of every screen lie, read from controls.tsv beside this
# file, as the program's own screens place them (see controls_table.cpp): in
# layout pixels of the window's inside, its menu bar included.

CONTROLS_TSV=$(dirname "${BASH_SOURCE[0]}")/controls.tsv

# Sets the array named $1 to the place of a screen's control, as (left top
# width height).
place_of() {
    # shellcheck disable=SC2034 # the caller's array
    local -n place=$1
    local row
    row=$(awk -F'\t' -v screen="$2" -v control="$3" \
        '$1 == screen && $2 == control {print $3, $4, $5, $6; exit}' "$CONTROLS_TSV")
    [ -n "$row" ] || { echo "no control $3 on $2 in $CONTROLS_TSV" >&2; return 1; }
    read -r -a place <<<"$row"
}

# Sets the array named $1 to the centre of a screen's control, as (x y).
centre_of() {
    # shellcheck disable=SC2034 # the caller's array
    local -n centre=$1
    local at
    place_of at "$2" "$3" || return 1
    centre=($((at[0] + at[2] / 2)) $((at[1] + at[3] / 2)))
}
