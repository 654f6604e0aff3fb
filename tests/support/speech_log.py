"""What reached the voice in the screen reader's tests: each message as
speech-dispatcher's log shows it after its punctuation rules, read as the log
grows."""

import re

TRANSLATED = re.compile(r"'orca-chars\.dic' translated '.*' to '(.*)'$")


class SpeechLog:
    def __init__(self, path, normal=lambda text: " ".join(text.split())):
        self.path = path
        self.normal = normal
        self.messages = []
        self.read_up_to = 0

    def heard(self):
        """Every message so far, each through `normal` (blanks collapsed)."""
        with open(self.path, "rb") as log:
            log.seek(self.read_up_to)
            chunk = log.read()
        # Only whole lines: the rest is read again next time.
        end = chunk.rfind(b"\n") + 1
        self.read_up_to += end
        for line in chunk[:end].decode("utf-8", "replace").splitlines():
            match = TRANSLATED.search(line)
            if match:
                self.messages.append(self.normal(match.group(1)))
        return self.messages
