#!/usr/bin/python3
"""Plays the page by keyboard alone (real X key presses through xdotool into
Chromium's window) while Orca listens, and checks what reached the voice: each
message as speech-dispatcher's log shows it after its punctuation rules. The
player knows the screen only from what it hears, as a blind pupil does.

"Componi il 10 (1)" with a wrong and a right answer, "Esci" and the question
"Vuoi tornare al menù?" with both its buttons; then "proprietà associativa":
its task line, the three sums with the total asked for, a wrong and a right
total, and the question again from the menu bar. Exits non-zero with a
message at the first thing not heard."""

import os
import re
import subprocess
import sys
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "support"))
from speech_log import SpeechLog  # noqa: E402

seen = 0  # messages already matched


def normal(text):
    """A message with its blanks collapsed, the brackets as the voice spells
    them back into signs, and numbers whole ("3.700", "3,700", "3 .700": 3700)."""
    text = re.sub(r"\s*aperta parentesi\(", " (", text)
    text = re.sub(r"\s*chiusa parentesi\)", ")", text)
    text = re.sub(r"(\d) ?[.,](?=\d{3}\b)", r"\1", text)
    return " ".join(text.split())


voice = SpeechLog(sys.argv[1], normal)


def heard():
    return voice.heard()


def fail(message):
    print("FAIL: " + message, file=sys.stderr)
    print("heard:\n  " + "\n  ".join(heard()), file=sys.stderr)
    sys.exit(1)


def expect(pattern, what, seconds=20):
    """Waits until a message after the last one matched fits `pattern` (a
    regular expression over the whole message); returns its match."""
    global seen
    deadline = time.monotonic() + seconds
    while time.monotonic() < deadline:
        found = heard()
        for index in range(seen, len(found)):
            match = re.fullmatch(pattern, found[index])
            if match:
                seen = index + 1
                return match
        time.sleep(0.05)
    fail("the voice did not say " + what)


def expect_text(text):
    return expect(re.escape(text), repr(text))


def keys(*names):
    subprocess.run(["xdotool", "key", "--delay", "40", *names], check=True)


def typed(text):
    # The keys' echoes are not waited for: each cuts off the one before, and
    # one cut off before the voice had it never reaches the log. X delivers
    # the keys in order, the Enter after them too.
    subprocess.run(["xdotool", "type", "--delay", "40", text], check=True)


def button(name):
    return re.escape(normal(name)) + r" pulsante\."


def tab_to(name, limit=12):
    """Tab until the voice names the button `name`."""
    global seen
    for _ in range(limit):
        keys("Tab")
        match = expect(r"(.+) pulsante\.|(.+) campo inserimento\.", "the next control")
        if match.group(1) == normal(name):
            return
    fail("%r never had the focus" % name)


def answer_return_question(way_in):
    """The question opened by `way_in`, read with its buttons, answered Sì."""
    way_in()
    expect(button("Sì"), "the question's default button")
    expect_text("Vuoi tornare al menù?")
    keys("Tab")
    expect(button("No"), "the question's other button")
    keys("shift+Tab")
    expect(button("Sì"), "the default button again")
    keys("Return")
    expect(button("Esci"), "the menu, its first button")


def play_drill():
    tab_to("Componi il 10 (1)")
    keys("Return")
    shown = int(expect(r"(\d+) più quanto fa 10\?.*", "the question").group(1))
    typed(str(10 - shown + 1))
    keys("Return")
    expect_text("Risposta sbagliata. Esatti 0, Errati 1. Riprova. %d più quanto fa 10?" % shown)
    typed(str(10 - shown))
    keys("Return")
    expect(r"Risposta esatta\. Esatti 1, Errati 1\. \d+ più quanto fa 10\?",
           "a right answer and the next question")
    print("drill: heard the question, a wrong and a right answer")
    answer_return_question(lambda: tab_to("Esci") or keys("Return"))


def play_associative():
    tab_to("proprietà associativa")
    keys("Return")
    expect_text("clicca nelle caselle per associare i numeri.")
    boxes = []
    for _ in range(6):
        keys("Tab")
        boxes.append(int(expect(r"(\d+) pulsante\.", "a box of the board").group(1)))
    # Round again to the first; a box once summed leaves the round.
    sums = []
    for first, second in ((0, 1), (2, 3), (4, 5)):
        keys("Tab")
        expect(button(str(boxes[first])), "the box %d" % boxes[first])
        keys("space")
        keys("Tab")
        expect(button(str(boxes[second])), "the box %d" % boxes[second])
        keys("space")
        sums.append(boxes[first] + boxes[second])
        asked = (" Scrivi il totale di %d più %d più %d." % tuple(sums)) if len(sums) == 3 else ""
        expect_text("%d più %d uguale %d.%s" % (boxes[first], boxes[second], sums[-1], asked))
    # The focus is on the total's box, named after the sum it asks for.
    typed(str(sum(sums) + 1))
    keys("Return")
    expect(r"Risposta sbagliata\. punti meno 1\. Riprova\. Scrivi il totale di .*", "a wrong total")
    typed(str(sum(sums)))
    keys("Return")
    expect_text("Risposta esatta. punti 0. Nuovi numeri.")
    print("associative: heard the task, the sums, a wrong and a right total")
    # The menu bar's first entry: "Esci".
    answer_return_question(lambda: keys("F10", "Return"))


def main():
    expect(button("Avvio"), "the title screen", 60)
    # Without a window manager the keys go to the window under the pointer.
    subprocess.run(["xdotool", "mousemove", "--sync", "512", "400"], check=True)
    keys("Return")
    expect(button("Esci"), "the menu")
    play_drill()
    play_associative()
    print("PASS")


main()
