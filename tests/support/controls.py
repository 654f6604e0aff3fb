"""Where the controls of every screen lie, read from controls.tsv beside this
file, as the program's own screens place them (see controls_table.cpp): in
layout pixels of the window's inside, its menu bar included."""

import os

TABLE = os.path.join(os.path.dirname(os.path.abspath(__file__)), "controls.tsv")


def _read():
    places = {}
    with open(TABLE, encoding="utf-8") as table:
        for line in table:
            if line.startswith("#"):
                continue
            screen, control, *numbers = line.rstrip("\n").split("\t")
            places[screen, control] = tuple(int(n) for n in numbers)
    return places


_PLACES = _read()


def place(screen, control):
    """(left, top, width, height) of a screen's control."""
    try:
        return _PLACES[screen, control]
    except KeyError:
        raise KeyError(f"no control {control} on {screen} in {TABLE}") from None


def centre(screen, control):
    left, top, width, height = place(screen, control)
    return left + width // 2, top + height // 2
