#!/usr/bin/env python3
"""Turns a UTF-8 text of the program (the help text, the licence agreement) into the bytes of its
resource: code page 1251, CR LF line breaks, one terminating NUL. Usage: make_text.py SOURCE OUT"""

import sys


def resource_bytes(text):
    lines = text.replace("\r\n", "\n").rstrip("\n").split("\n")
    # Strict: a character that cp1251 cannot hold stops the build instead of turning into "?".
    return "\r\n".join(lines).encode("cp1251") + b"\0"


if __name__ == "__main__":
    with open(sys.argv[1], encoding="utf-8") as source:
        data = resource_bytes(source.read())
    with open(sys.argv[2], "wb") as out:
        out.write(data)
