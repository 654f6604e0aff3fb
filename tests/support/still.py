"""Waiting for a picture to hold still, for the tests and benchmarks in
Python that hold their pictures themselves: a browser's screenshots, the
frames of mutter's screen cast, the draws of a page."""

import time


def until_still(look, seconds, pause):
    """Whether `look()`, a picture or what stands for one, gave the same twice
    running, `pause` seconds apart, within `seconds`."""
    deadline = time.monotonic() + seconds
    before = look()
    while True:
        time.sleep(pause)
        now = look()
        if now == before:
            return True
        if time.monotonic() > deadline:
            return False
        before = now
