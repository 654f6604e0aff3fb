# shellcheck shell=bash
# Where the controls of every screen lie, read from controls.tsv beside this
# file, as the program's own screens place them (see controls_table.cpp): in
# layout pixels of the window's inside, its menu bar included.

CONTROLS_TSV=$(dirname "${BASH_SOURCE[0]}")/controls.tsv

# Sets the array named $1 to the place of a screen's control, as (left top
# width height). (The locals' names keep clear of the callers' arrays.)
place_of() {
    # shellcheck disable=SC2034 # the caller's array
    local -n control_place_=$1
    local control_row_
    control_row_=$(awk -F'\t' -v screen="$2" -v control="$3" \
        '$1 == screen && $2 == control {print $3, $4, $5, $6; exit}' "$CONTROLS_TSV")
    [ -n "$control_row_" ] || { echo "no control $3 on $2 in $CONTROLS_TSV" >&2; return 1; }
    read -r -a control_place_ <<<"$control_row_"
}

# Sets the array named $1 to the centre of a screen's control, as (x y).
centre_of() {
    # shellcheck disable=SC2034 # the caller's array
    local -n control_centre_=$1
    local control_at_
    place_of control_at_ "$2" "$3" || return 1
    control_centre_=($((control_at_[0] + control_at_[2] / 2)) $((control_at_[1] + control_at_[3] / 2)))
}
