#!/usr/bin/python3
"""Reads and plays the real program from outside, as a screen reader user
would: the accessibility tree over AT-SPI for what is on screen, the keyboard
alone (real X input through xdotool) for every move. One game per family: a
right pair on a grid, a right set of tiles, a right total on the associative
board. Exits non-zero with a message at the first thing that is not so."""

import itertools
import os
import sys

import pyatspi

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "support"))
from atspi_play import (fail, find, find_all, focused, keys, number, open_exercise, screen,  # noqa: E402
                        screen_with, selected, tab, tab_to, typed, within, yes_button)

heard = []  # what the notification object said each time it appeared
selected_events = []


def on_event(event):
    try:
        if event.type.startswith("object:state-changed:showing") and event.detail1:
            if event.source.getRole() == pyatspi.ROLE_NOTIFICATION:
                heard.append(event.source.name)
        elif event.type.startswith("object:state-changed:selected") and event.detail1:
            selected_events.append(event.source.name)
    except Exception:  # an object gone meanwhile
        pass


def counter(root):
    label = find_all(root, lambda o: o.getRole() == pyatspi.ROLE_LABEL
                     and any(r.getRelationType() == pyatspi.RELATION_LABELLED_BY
                             for r in o.getRelationSet()))
    if not label:
        fail("no counter labelled by its caption")
    relation = [r for r in label[0].getRelationSet()
                if r.getRelationType() == pyatspi.RELATION_LABELLED_BY][0]
    return relation.getTarget(0).name, label[0].name.strip()


def expect_heard(text):
    within(5, "the screen reader to hear " + repr(text),
           lambda: any(message.startswith(text) for message in heard))


def back_to_menu():
    # F10 takes the menu bar; its first entry is "Esci"; Yes is the default.
    keys("F10", "Return")
    within(10, "the return question", yes_button)
    keys("Return")
    screen_with("Componi il 10 (1)", what="the menu again")


def check_frame(form, caption):
    faces = {o.name for o in find_all(form, lambda o: o.getRole() in (pyatspi.ROLE_LABEL,
                                                                       pyatspi.ROLE_IMAGE))}
    for name in ("risposta esatta", "risposta sbagliata"):
        if name not in faces:
            fail("no face named " + repr(name))
    if counter(form) != (caption, "0"):
        fail("counter reads %r" % (counter(form),))


def play_grid():
    form = open_exercise("Componi il 100 (3)")
    check_frame(form, "punti")
    if focused(form) is not None and focused(form).getRole() == pyatspi.ROLE_PUSH_BUTTON:
        fail("a box has the focus as the grid opens")
    boxes = within(5, "28 boxes", lambda: [b for b in find_all(
        form, lambda o: o.getRole() == pyatspi.ROLE_PUSH_BUTTON and o.name.strip().isdigit())]
        if len(find_all(form, lambda o: o.getRole() == pyatspi.ROLE_PUSH_BUTTON
                        and o.name.strip().isdigit())) == 28 else None)
    first, second = next((a, b) for a, b in itertools.combinations(boxes, 2)
                         if number(a.name) + number(b.name) == 100)
    if find(form, pyatspi.ROLE_LABEL, "colore della prossima coppia") is None:
        fail("the colour indicator has no name")
    tab(form)
    for box in (first, second):
        tab_to(form, box)
        keys("space", until=selected(box), what=repr(box.name) + " selected")
    expect_heard("Coppia esatta, %s + %s = 100. punti 1." % (first.name.strip(),
                                                             second.name.strip()))
    if counter(form) != ("punti", "1"):
        fail("after a right pair the counter reads %r" % (counter(form),))
    within(5, "the events that the boxes were selected",
           lambda: first.name in selected_events and second.name in selected_events)
    print("grid: %s + %s by keyboard, heard %r" % (first.name.strip(), second.name.strip(), heard[-1]))
    back_to_menu()


def play_tiles():
    form = open_exercise("Componi il 10 (2)")
    check_frame(form, "punti")
    if focused(form) is None or focused(form).name != "Ricomincia":
        fail("Ricomincia has not the focus as the tile screen opens")
    if find(form, pyatspi.ROLE_FILLER, "casella") is None and find(
            form, pyatspi.ROLE_PANEL, "casella") is None:
        fail("the drop box has no name")
    points = 0
    for _ in range(10):
        tiles = within(5, "ten tiles", lambda: [t for t in find_all(
            form, lambda o: o.getRole() == pyatspi.ROLE_PUSH_BUTTON
            and o.name.strip().isdigit()
            and o.getState().contains(pyatspi.STATE_SHOWING))] or None)
        chosen = next((set_ for size in (2, 3, 4) for set_ in itertools.combinations(tiles, size)
                       if sum(number(t.name) for t in set_) == 10), None)
        if chosen is not None:
            break
        # No four of these make 10: a new set costs 2 points.
        tab_to(form, find(form, pyatspi.ROLE_PUSH_BUTTON, "Ricomincia"))
        keys("Return")
        points -= 2
        expect_heard("Nuove tessere. punti %d." % points)
    else:
        fail("ten sets without a way to make 10")
    # Read before they go into the box.
    values = [t.name.strip() for t in chosen]
    for tile in chosen:
        tab_to(form, tile)
        keys("space", until=lambda: not tile.getState().contains(pyatspi.STATE_SHOWING),
             what=repr(tile.name) + " in the box")
    tab_to(form, find(form, pyatspi.ROLE_PUSH_BUTTON, "Conferma"))
    keys("Return")
    points += len(chosen)
    expect_heard("Risposta esatta, %s = 10. punti %d. Nuove tessere." % (" + ".join(values), points))
    if counter(form) != ("punti", str(points)):
        fail("after a right set the counter reads %r" % (counter(form),))
    print("tiles: %s by keyboard, heard %r" % (values, heard[-1]))
    back_to_menu()


def play_associative():
    form = open_exercise("proprietà associativa")
    check_frame(form, "punti")
    boxes = within(5, "six boxes", lambda: [b for b in find_all(
        form, lambda o: o.getRole() == pyatspi.ROLE_PUSH_BUTTON and o.name.strip())
        if b.name.strip().replace(".", "").isdigit()] or None)
    if len(boxes) != 6:
        fail("%d number boxes" % len(boxes))
    for k in (1, 2, 3):
        if find(form, pyatspi.ROLE_LABEL, "risultato %d" % k) is None:
            fail("no empty result box named 'risultato %d'" % k)
    tab(form)
    for box in boxes:
        tab_to(form, box)
        keys("space", until=selected(box), what=repr(box.name) + " selected")
    answer = within(5, "the answer box", lambda: focused(form)
                    if focused(form) is not None and focused(form).getRole() == pyatspi.ROLE_TEXT
                    else None)
    total = sum(number(b.name) for b in boxes)
    parts = [p.strip() for p in answer.name.split("+")]
    if sum(number(p) for p in parts) != total:
        fail("the answer box is named %r" % answer.name)
    typed(str(total))
    keys("Return")
    expect_heard("Risposta esatta. punti 1. Nuovi numeri.")
    if counter(form) != ("punti", "1"):
        fail("after a right total the counter reads %r" % (counter(form),))
    print("associative: %r answered %d by keyboard, heard %r" % (answer.name, total, heard[-1]))
    back_to_menu()


def main():
    pyatspi.Registry.registerEventListener(on_event, "object:state-changed:showing",
                                           "object:state-changed:selected")
    title = screen_with("Avvio", 20, "the title screen")
    tab_to(title, find(title, pyatspi.ROLE_PUSH_BUTTON, "Avvio"))
    keys("Return")
    play_grid()
    play_tiles()
    play_associative()
    # "Esci" has the focus on the menu; Yes ends the program.
    menu = screen()
    tab_to(menu, find(menu, pyatspi.ROLE_PUSH_BUTTON, "Esci"))
    keys("Return")
    within(10, "the exit question", yes_button)
    keys("Return")
    print("PASS")


main()
