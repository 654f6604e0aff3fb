"""Prints what the program shows, as its accessibility tree tells it: one line
for each object on view, with its role, its name, and the centre and size of
its extents on the screen as "x y width height", separated by tabs."""

import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "support"))

import pyatspi  # noqa: E402
from atspi_play import application, find_all, within  # noqa: E402


def showing(thing):
    return thing is not None and thing.getState().contains(pyatspi.STATE_SHOWING)


def main():
    app = within(20, "the program on the accessibility bus", application)
    for window in app:
        if not showing(window):
            continue
        for thing in [window] + find_all(window, showing):
            box = thing.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
            name = " ".join(thing.name.split())
            centre = f"{box.x + box.width // 2} {box.y + box.height // 2}"
            print(f"{thing.getRoleName()}\t{name}\t{centre} {box.width} {box.height}")


if __name__ == "__main__":
    main()
