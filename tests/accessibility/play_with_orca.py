#!/usr/bin/python3
"""Plays the real program by keyboard alone (real X key presses through
xdotool) while Orca listens, and checks what reached the voice: what
speech-dispatcher's log shows each message became after its punctuation
rules. The accessibility tree over AT-SPI tells the player what is on
screen, as a sighted helper would; only the voice is judged.

One game per family: a drill, a pair grid, the tiles and the associative
board, each with a wrong answer and a right one. Exits non-zero with a
message at the first thing not heard."""

import itertools
import os
import re
import sys
import time

import pyatspi

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "support"))
import atspi_play  # noqa: E402
from atspi_play import (fail, find, find_all, keys, number, pump, screen, screen_with, selected,  # noqa: E402
                        tab, tab_to, typed, within, yes_button)
from speech_log import SpeechLog  # noqa: E402

atspi_play.pace.update(delay=40)
seen = 0  # messages already matched
voice = SpeechLog(sys.argv[1])


def heard():
    """Each message as the voice got it, blanks collapsed."""
    return voice.heard()


atspi_play.failure_notes.append(
    lambda: print("heard:\n  " + "\n  ".join(heard()), file=sys.stderr))


def spoken(text):
    """A text of the program as a voice reads it after speech-dispatcher's
    punctuation rules."""
    text = re.sub(r"-(?=\d)", "meno ", text)
    return " ".join(text.replace("+", " più ").replace("=", " uguale ").split())


def expect(pattern, what=None):
    """Waits until a message after the last one matched fits `pattern` (a
    regular expression over the whole message); returns its match."""
    global seen

    def found():
        global seen
        messages = heard()
        for index in range(seen, len(messages)):
            match = re.fullmatch(pattern, messages[index])
            if match:
                seen = index + 1
                return match
        return None
    return within(20, "the voice to say " + (what or repr(pattern)), found)


def first_match(pattern):
    """Whether a message not yet matched fits `pattern`; matches it if so."""
    global seen
    messages = heard()
    for index in range(seen, len(messages)):
        if re.fullmatch(pattern, messages[index]):
            seen = index + 1
            return True
    return False


def within_or_none(seconds, test):
    deadline = time.monotonic() + seconds
    while time.monotonic() < deadline:
        pump(0.05)
        if test():
            return True
    return False


def expect_text(text):
    return expect(re.escape(spoken(text)), repr(spoken(text)))


def open_exercise(caption):
    return atspi_play.open_exercise(
        caption,
        # The voice spells the brackets out.
        on_button=lambda: expect(re.escape(caption.split(" (")[0]) + r".* pulsante\.", caption),
        on_screen=lambda: expect(r"Numbrillo cornice\.", "the window"))


def answer_return_question():
    within(10, "the return question", yes_button)
    expect(r".*Vuoi tornare al menù\?.*", "the return question")
    keys("Return")
    screen_with("Componi il 10 (1)", what="the menu again")
    expect(r"Numbrillo cornice\.", "the menu's window")


def play_drill():
    form = open_exercise("Componi il 10 (1)")
    label = within(5, "the question", lambda: next(
        o for o in find_all(form, lambda o: o.getRole() == pyatspi.ROLE_LABEL)
        if "____" in o.name))
    shown = number(label.name.split("+")[0])
    expect_text("%d più quanto fa 10? testo." % shown)
    typed(str(10 - shown + 1))
    keys("Return")
    expect_text("notifica Risposta sbagliata. Esatti 0, Errati 1. Riprova. "
                "%d più quanto fa 10?" % shown)
    typed(str(10 - shown))
    keys("Return")
    match = expect(r"notifica Risposta esatta\. Esatti 1, Errati 1\. (\d+) più quanto fa 10\?",
                   "a right answer and the next question")
    question = within(5, "the next question", lambda: next(
        o for o in find_all(form, lambda o: o.getRole() == pyatspi.ROLE_LABEL)
        if "____" in o.name))
    if number(question.name.split("+")[0]) != int(match.group(1)):
        fail("the next question is %r, heard %r" % (question.name, match.group(0)))
    # F10 takes the menu bar, whose first entry here is "Azzera conteggio".
    keys("F10", "Return")
    expect_text("notifica Conteggio azzerato. Esatti 0, Errati 0.")
    # Away and back: the box is named after the new question.
    tab_to(form, find(form, pyatspi.ROLE_PUSH_BUTTON, "Esci"))
    keys("shift+Tab")
    expect_text("%s più quanto fa 10? testo." % match.group(1))
    print("drill: heard the outcomes and the questions")
    tab_to(form, find(form, pyatspi.ROLE_PUSH_BUTTON, "Esci"))
    keys("Return")
    answer_return_question()


def grid_boxes(form):
    return [b for b in find_all(form, lambda o: o.getRole() == pyatspi.ROLE_PUSH_BUTTON
                                and o.name.strip().isdigit())]


def play_grid():
    form = open_exercise("Componi il 100 (3)")
    expect_text("notifica clicca nelle caselle per comporre il 100.")
    boxes = within(5, "28 boxes", lambda: grid_boxes(form) if len(grid_boxes(form)) == 28 else None)
    wrong = next((a, b) for a, b in itertools.combinations(boxes, 2)
                 if number(a.name) + number(b.name) != 100)
    tab(form)
    tab_to(form, wrong[0])
    keys("space", until=selected(wrong[0]), what=repr(wrong[0].name) + " selected")
    tab_to(form, wrong[1])
    keys("space")
    a, b = (number(box.name) for box in wrong)
    expect_text("notifica Coppia sbagliata, %d + %d = %d. punti -1." % (a, b, a + b))
    right = next((a, b) for a, b in itertools.combinations(boxes, 2)
                 if number(a.name) + number(b.name) == 100)
    tab_to(form, right[0])
    keys("space")
    expect(r"selezionato", "the first pick")
    tab_to(form, right[1])
    keys("space")
    a, b = (number(box.name) for box in right)
    expect_text("notifica Coppia esatta, %d + %d = 100. punti 0." % (a, b))
    print("grid: heard a wrong and a right pair")
    keys("F10", "Return")  # the first entry: "Esci"
    answer_return_question()


def play_tiles():
    form = open_exercise("Componi il 10 (2)")
    expect_text("notifica trascina nella casella in basso i numeri per formare il 10.")

    def tiles():
        return [t for t in find_all(form, lambda o: o.getRole() == pyatspi.ROLE_PUSH_BUTTON
                                    and o.name.strip().isdigit()
                                    and o.getState().contains(pyatspi.STATE_SHOWING))]

    points = 0
    # One tile that is not 10 on its own, confirmed: a wrong answer.
    tile = within(5, "ten tiles", lambda: len(tiles()) == 10 and tiles()[0])
    value = number(tile.name)
    tab_to(form, tile)
    keys("space")
    expect_text("notifica %d nella casella." % value)
    tab_to(form, find(form, pyatspi.ROLE_PUSH_BUTTON, "Conferma"))
    keys("Return")
    points -= 1
    expect_text("notifica Risposta sbagliata, %d = %d. punti %d." % (value, value, points))
    for _ in range(10):
        tab_to(form, find(form, pyatspi.ROLE_PUSH_BUTTON, "Ricomincia"))
        keys("Return")
        points -= 2
        expect_text("notifica Nuove tessere. punti %d." % points)
        shown = within(5, "ten new tiles", lambda: len(tiles()) == 10 and tiles())
        chosen = next((set_ for size in (2, 3, 4) for set_ in itertools.combinations(shown, size)
                       if sum(number(t.name) for t in set_) == 10), None)
        if chosen is not None:
            break
    else:
        fail("ten sets without a way to make 10")
    values = []
    for tile in chosen:
        values.append(number(tile.name))
        tab_to(form, tile)
        keys("space")
        if len(values) == 1:
            expect_text("notifica %d nella casella." % values[0])
        else:
            expect_text("notifica %d nella casella, ora %s." % (
                values[-1], " + ".join(map(str, values))))
    tab_to(form, find(form, pyatspi.ROLE_PUSH_BUTTON, "Conferma"))
    keys("Return")
    points += len(values)
    expect_text("notifica Risposta esatta, %s = 10. punti %d. Nuove tessere." % (
        " + ".join(map(str, values)), points))
    print("tiles: heard the drops, a wrong and a right set")
    keys("F10", "Return")
    answer_return_question()


def play_associative():
    form = open_exercise("proprietà associativa")
    expect_text("notifica clicca nelle caselle per associare i numeri.")
    boxes = within(5, "six boxes", lambda: [b for b in find_all(
        form, lambda o: o.getRole() == pyatspi.ROLE_PUSH_BUTTON and o.name.strip())
        if b.name.strip().replace(".", "").isdigit()] or None)
    if len(boxes) != 6:
        fail("%d number boxes" % len(boxes))
    # The voice gets them whole, "12000" rather than "12.000".
    names = [b.name.strip().replace(".", "") for b in boxes]
    tab(form)
    sums = []
    for first, second in ((0, 1), (2, 3), (4, 5)):
        tab_to(form, boxes[first])
        keys("space", until=selected(boxes[first]), what=repr(names[first]) + " selected")
        tab_to(form, boxes[second])
        keys("space")
        sums.append(number(names[first]) + number(names[second]))
        # The last sum comes with the total asked for.
        asked = r" Scrivi il totale di (\d+) più (\d+) più (\d+)\." if len(sums) == 3 else ""
        match = expect(r"notifica %s più %s uguale (\d+)\.%s" % (names[first], names[second], asked),
                       "the sum of %s and %s" % (names[first], names[second]))
        if int(match.group(1)) != sums[-1]:
            fail("heard %r for %s + %s" % (match.group(0), names[first], names[second]))
    if [int(g) for g in match.groups()[1:]] != sums:
        fail("asked for the total of %r" % (match.groups()[1:],))
    typed(str(sum(sums) + 1))
    keys("Return")
    expect(r"notifica Risposta sbagliata\. punti meno 1\. Riprova\. Scrivi il totale di .*",
           "a wrong total")
    typed(str(sum(sums)))
    keys("Return")
    expect_text("notifica Risposta esatta. punti 0. Nuovi numeri.")
    print("associative: heard the sums, a wrong and a right total")
    keys("F10", "Return")
    answer_return_question()


def main():
    title = screen_with("Avvio", 30, "the title screen")
    if title.getRole() != pyatspi.ROLE_FRAME:
        fail("the title screen's window is a %s" % title.getRoleName())
    # Orca looks for the active window as it starts and then takes its
    # activation for one it knows: a window that comes up in that moment goes
    # unspoken. Rare, and Orca's own: the menu and every later screen are
    # judged all the same.
    if within_or_none(10, lambda: first_match(r"Numbrillo cornice\.")):
        expect(r"Avvio pulsante\.", "the button Avvio")
    else:
        print("title screen: came up as Orca started, not judged")
    keys("Return")
    menu = screen_with("Componi il 10 (1)", what="the menu")
    if menu.getRole() != pyatspi.ROLE_FRAME:
        fail("the menu's window is a %s" % menu.getRoleName())
    expect(r"Numbrillo cornice\.", "the menu")
    expect(r"Esci pulsante\.", "the first button")
    play_drill()
    play_grid()
    play_tiles()
    play_associative()
    for message in heard():
        if "sottolineato" in message or "_" in message:
            fail("the voice got %r" % message)
    menu = screen()
    tab_to(menu, find(menu, pyatspi.ROLE_PUSH_BUTTON, "Esci"))
    keys("Return")
    within(10, "the exit question", yes_button)
    expect(r".*Vuoi uscire dal programma\?.*", "the exit question")
    keys("Return")
    print("PASS")


main()
