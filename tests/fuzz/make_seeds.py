#!/usr/bin/env python3
"""Writes the seed corpora under corpus/: the program's own tunes and edge
cases for the tune target, the key sequences that xterm, rxvt and the Linux
console send (read from their terminfo entries, plus what terminfo does not
list) for the key decoder target, operation sequences for the text screen
target, and plan files of our own, good and bad, for each plan format's
target. Run it from anywhere; it replaces the seed files it writes and leaves
other files (crash reproducers, saved inputs) alone."""

import os
import struct
import subprocess
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
CORPUS = os.path.join(HERE, "corpus")


def write(target, name, data):
    directory = os.path.join(CORPUS, target)
    os.makedirs(directory, exist_ok=True)
    if isinstance(data, str):
        data = data.encode("latin-1")
    with open(os.path.join(directory, name), "wb") as f:
        f.write(data)


# ---- tunes

TUNES = {
    "menu_tone": "b",
    "closing_tune": "o2l16b9n0baan0g-n0g-n0g-eeen0o1b9n0baan0b",
    "closing_tune_background": "mbo2l16b9n0baan0g-n0g-n0g-eeen0o1b9n0baan0b",
    "scale_fast": "t255l64cdefgab>cdefgab<<cdefgab",
    "articulations": "mlcdemscdemncde",
    "accidentals": "c#d#f#g#a#c+d+f+g+a+d-e-g-a-b-",
    "note_numbers": "n1n12n13n42n84n0",
    "pauses_and_dots": "p1p2.p4..p8...p64c.d..e...",
    "lengths_and_semicolons": "l1;c;l64;d;t32;e;o0;f;o6;g",
    "octave_steps": "<<<<<<<c>>>>>>>>c",
    "extremes_long": "t32l1c....",
    "extremes_short": "t255l64o6b",
    "blanks_and_case": " M B t 120 L 8 C D\tE ",
    "signed_arguments": "o+3t+200l+16n+40",
    "empty": "",
    "zero_length_note": "c0d0",
    "full_ring": "mbt255l64" + "c" * 50,
    "bad_letter": "h",
    "bad_octave": "o7",
    "bad_length": "c65",
    "bad_note_number": "n85",
    "bad_tempo": "t31",
    "bad_mode": "mx",
    "bad_sharp": "e#",
    "bad_flat": "c-",
    "too_many_dots": "t32l1p1......................",
    "negative_argument": "o-1",
    "missing_argument": "t",
    "five_digits": "l00004",
    "error_after_notes": "cdefgabz",
    # Found by the fuzzer: foreground mode set inside a tune played in background mode.
    "foreground_inside_background": "mlcdemfeabmncde",
}


def tune_seeds():
    for name, tune in TUNES.items():
        write("tune", name, tune)


# ---- key sequences

# The terminfo key capabilities the decoder should know.
KEY_CAPS = ["kcuu1", "kcud1", "kcuf1", "kcub1", "khome", "kend", "kich1", "kdch1", "kpp", "knp",
            "kcbt", "kbs", "kLFT", "kRIT", "kHOM", "kEND", "kDC", "kIC", "kNXT", "kPRV"] + [
    "kf%d" % n for n in range(1, 64)]

FAMILIES = {"xterm": 0, "rxvt": 1, "linux": 2}
TERMS = {"xterm": "xterm-256color", "rxvt": "rxvt-unicode", "linux": "linux"}

# Sequences terminfo does not list: xterm's modifiers on cursor keys, its old
# SS3 modifier form, rxvt's own endings, and the Linux console's F1-F5.
EXTRA = {
    "xterm": [b"\x1b[1;5A", b"\x1b[1;3B", b"\x1b[1;2C", b"\x1b[1;6D", b"\x1b[1;5H", b"\x1b[1;3F",
              b"\x1bO2P", b"\x1bO5C", b"\x1b[5;5~", b"\x1b[3;3~", b"\x1b[15;7~", b"\x1b[24;8~"],
    "rxvt": [b"\x1b[a", b"\x1b[b", b"\x1b[c", b"\x1b[d", b"\x1bOa", b"\x1bOb", b"\x1bOc", b"\x1bOd",
             b"\x1b[2$", b"\x1b[3^", b"\x1b[5@", b"\x1b[11^", b"\x1b[25$", b"\x1b[34~"],
    "linux": [b"\x1b[[A", b"\x1b[[B", b"\x1b[[C", b"\x1b[[D", b"\x1b[[E", b"\x1b[25~", b"\x1b[34~",
              b"\x1b[1~", b"\x1b[4~"],
}

ALT_KEYS = [b"\x1b" + bytes([c]) for c in b"qwertyuiopasdfghjklzxcvbnmQA1234567890-="]
UTF8_KEYS = ["é", "ü", "Ç", "░", "▒", "▓", "█", "│", "ß", "π", "½", "€", "😀"]
PLAIN_KEYS = [b"a", b"B", b"q", b"Q", b"\r", b"\t", b"\x7f", b"\x00", b"\x03", b"\x1a", b"\x1c", b" "]

GAP_NONE, GAP_1NS, GAP_1MS, GAP_BEFORE_DELAY, GAP_DELAY, GAP_AFTER_DELAY, GAP_3_DELAYS, GAP_1S = range(8)


def header(family, latin1=False, delay_index=0):
    return bytes([FAMILIES[family] | (4 if latin1 else 0) | (delay_index << 3)])


def chunks(keys, gap=GAP_1MS):
    """Each key its own chunk (split at 31 bytes), the given gap before each."""
    out = b""
    for key in keys:
        for at in range(0, max(len(key), 1), 31):
            part = key[at:at + 31]
            out += bytes([len(part) | (gap << 5)]) + part
    return out


def bytewise(keys, gap=GAP_1MS):
    return chunks([bytes([b]) for key in keys for b in key], gap)


def terminfo_keys(term):
    """The key sequences of `term`'s terminfo entry, read in a process of its
    own, since curses reads only the first entry set up in a process."""
    script = ("import curses, sys\n"
              "curses.setupterm(sys.argv[1])\n"
              "for cap in sys.argv[2:]:\n"
              "    value = curses.tigetstr(cap)\n"
              "    if value: sys.stdout.write(value.hex() + '\\n')\n")
    result = subprocess.run([sys.executable, "-c", script, term] + KEY_CAPS,
                            check=True, capture_output=True, text=True)
    keys = []
    for value in (bytes.fromhex(hexed) for hexed in result.stdout.split()):
        if value not in keys:
            keys.append(value)
    return keys


def key_seeds():
    for family, term in TERMS.items():
        keys = terminfo_keys(term) + EXTRA[family]
        write("key_decoder", family + "_keys", header(family) + chunks(keys))
        write("key_decoder", family + "_keys_typed_ahead", header(family) + chunks([b"".join(keys)], GAP_NONE))
        write("key_decoder", family + "_keys_bytewise", header(family) + bytewise(keys[:12]))
        # Sequences cut by the escape delay: the rest arrives after it.
        cut = b"".join(chunks([key[:2]], GAP_1MS) + chunks([key[2:]], GAP_DELAY) for key in keys[:8])
        write("key_decoder", family + "_keys_cut_by_delay", header(family) + cut)
    write("key_decoder", "alt_keys", header("xterm") + chunks(ALT_KEYS))
    write("key_decoder", "alt_keys_rxvt", header("rxvt") + chunks(ALT_KEYS, GAP_BEFORE_DELAY))
    utf8 = [k.encode("utf-8") for k in UTF8_KEYS]
    write("key_decoder", "utf8_characters", header("xterm") + chunks(utf8))
    write("key_decoder", "utf8_characters_bytewise", header("xterm") + bytewise(utf8, GAP_1NS))
    write("key_decoder", "utf8_malformed",
          header("xterm") + chunks([b"\xc0\x80", b"\xed\xa0\x80", b"\xf4\x90\x80\x80", b"\xe2\x96", b"a",
                                    b"\x80", b"\xff", b"\xc3"], GAP_1MS))
    write("key_decoder", "latin1_characters",
          header("xterm", latin1=True) + chunks([b"\xe9", b"\xfc", b"\xc7", b"\xa0", b"\xff", b"\x80"]))
    write("key_decoder", "plain_keys", header("linux") + chunks(PLAIN_KEYS))
    write("key_decoder", "escapes",
          header("xterm") + chunks([b"\x1b", b"\x1b\x1b", b"\x1b[", b"\x1bO"], GAP_AFTER_DELAY) +
          chunks([b"\x1b\x1b[A\x1b"], GAP_NONE))
    write("key_decoder", "over_long_sequence",
          header("xterm") + chunks([b"\x1b[" + b"1;" * 40 + b"A", b"x"], GAP_NONE))
    write("key_decoder", "no_delay", header("xterm", delay_index=1) + chunks([b"\x1b", b"[A", b"\x1bOP"]))
    write("key_decoder", "long_delay", header("rxvt", delay_index=7) + chunks([b"\x1b", b"[11~"], GAP_1S))
    write("key_decoder", "paste_like", header("xterm") + chunks([b"\x1b[200~hello\x1b[201~"], GAP_NONE))


# ---- text screen operations

CLEAR, COLOUR, LOCATE, TEXT, LINE, SPACES, NUMBER, HIDE = range(8)


def colour(fg, bg):
    return bytes([COLOUR, fg, bg])


def locate(row, column):
    return bytes([LOCATE, row - 1, column - 1])


def text(s, op=TEXT):
    s = s.encode("latin-1") if isinstance(s, str) else s
    return bytes([op, len(s)]) + s


def line(s):
    return text(s, LINE)


def spaces(n):
    return bytes([SPACES]) + struct.pack(">h", n)


def number(x):
    return bytes([NUMBER]) + struct.pack("<f", x)


def number_bits(bits):
    return bytes([NUMBER]) + struct.pack("<I", bits)


def screen_seeds():
    write("text_screen", "menu_like",
          bytes([CLEAR, HIDE]) + colour(14, 12) + line(" " + "\xc4" * 78) + locate(9, 17) +
          text("  Tavrimon v1.1") + colour(15, 0) + locate(11, 15) + line("I A R U") + spaces(6) +
          text("\xb2" * 4) + colour(7, 0) + text("\xdb" * 60) + colour(14, 0) + line("\xb2" * 5))
    write("text_screen", "row_25_written", locate(25, 1) + text("x" * 80) + locate(25, 70) + text("y" * 5) +
          locate(25, 78) + text("abcdef") + locate(25, 1) + text("z" * 100) + locate(25, 40) + line("w"))
    write("text_screen", "row_25_spaces", locate(25, 2) + spaces(78) + locate(25, 60) + spaces(79) +
          locate(25, 80) + number(-1.5))
    write("text_screen", "scrolling", b"".join(line("line %d" % n) for n in range(40)) + locate(24, 80) +
          text("ab") + locate(24, 1) + text("c" * 81))
    write("text_screen", "wrap_pending", locate(3, 80) + text("a") + text("b") + locate(24, 80) + text("c") +
          line("") + locate(1, 1) + text("d" * 160))
    write("text_screen", "numbers", number(0.0) + number(-0.0) + number(1.0) + number(-12.25) + number(0.5) +
          number(1234567.0) + number(12345678.0) + number(1e-7) + number(3.4e38) + number(-1.5e-45) +
          number_bits(0x7F800000) + number_bits(0xFF800000) + number_bits(0x7FC00000) + number_bits(0x00000001))
    write("text_screen", "spaces_extremes", spaces(-32768) + spaces(32767) + spaces(-1) + spaces(0) +
          spaces(80) + spaces(79) + spaces(160))
    write("text_screen", "colours_all", b"".join(colour(f, b) + text("x") for f in range(32) for b in range(0, 16, 5)) +
          bytes([CLEAR]))
    write("text_screen", "clear_after_row_25", locate(25, 1) + text("q" * 40) + bytes([CLEAR]) + text("after"))


# ---- plan files

GQRX = {
    "plan": "# min, max, mode, step, color, name\n"
            "1810000, 1838000, CW, 100, #ff3060ff, CW\n"
            "1838000,1840000,DIGI,  100,#ffc03030,Narrow band modes\n"
            "  1840000 , 2000000 , SSB , 500 , #ffff8000 , All modes, SSB preferred\n"
            "   # an indented comment\n\n"
            "7074000, 7074000, USB, 10, #ffffffff, FT8\n"
            "5900000, 6200000, AM, 5000, #80808080, Broadcast 49 m",
    "crlf": "7000000, 7040000, CW, 100, #FF3060FF, CW\r\n7040000, 7200000, , 500, , All modes\r\n",
    "bad_fields": "7000000, 7100000, CW, 100\n-5, 7100000, CW, 100, #ff0000ff, CW\n"
                  "1, 18446744073709551616, CW, x, red, CW\n7100000, 7000000, CW, 1, #ff000000, back\n",
    "only_comments": "# nothing\n#\n",
    # Grouped into one band (40 m) that holds these two frequencies alone.
    "singles_in_one_band": "7074000, 7074000, USB, 10, #ffffffff, FT8\n"
                           "7047500,7047500,USB,10,#ffffffff,FT4\n",
}

SDRPP = {
    "plan": '{"name": "Test", "country_name": "Nowhere", "country_code": "NW", "author_name": "Tester",'
            ' "author_url": "https://example.org", "bands": [\n'
            '{"name": "160m", "type": "amateur", "start": 1810000, "end": 2000000},\n'
            '{"name": "Buzzer", "type": "utility", "start": 4625000, "end": 4625000},\n'
            '{"name": "49m", "type": "broadcast", "start": 5900000.0, "end": 6.2e6}]}\n',
    "bad_values": '{"bands": [{"name": 5, "type": "t", "start": -1, "end": 1e30},'
                  ' {"name": "a", "type": "t", "start": "1"}, 7], "extra": [1, 2]}',
    "truncated": '{"name": "Test", "bands": [{"name": "160m", "st',
    "deep": '{"bands": [' + "[" * 200,
}

OPENWEBRX = {
    "plan": '[{"name": "160m", "lower_bound": 1810000, "upper_bound": 2000000,\n'
            ' "frequencies": {"psk31": 1838000, "ft8": [1840000, {"frequency": 1842000, "underlying": "usb"}],'
            ' "wspr": {"frequency": 1836600, "underlying": "usb"}}, "tags": ["hamradio"]},\n'
            ' {"name": "49m", "lower_bound": 5900000, "upper_bound": 6200000, "tags": ["broadcast"]},\n'
            ' {"name": "point", "lower_bound": 7000000, "upper_bound": 7000000}]\n',
    "bad_values": '[{"name": "b", "lower_bound": 1, "upper_bound": 9, "frequencies": {"a": "x", "b": [-1],'
                  ' "c": {"underlying": 1}, "d": 1e20}, "tags": "t", "colour": 1}, {"name": "b"}]',
    "object": '{"name": "b"}',
    "deep": "[" * 200,
}

SDRSHARP = {
    "plan": '<?xml version="1.0" encoding="utf-8"?>\n'
            '<ArrayOfRangeEntry xmlns:xsi="http://www.w3.org/2001/XMLSchema-instance">\n'
            '  <!-- 160 m -->\n'
            '  <RangeEntry minFrequency="1810000" maxFrequency="1838000" mode="CW" step="100" color="FF3060FF">CW</RangeEntry>\n'
            '  <RangeEntry minFrequency="1838000" maxFrequency="2000000" mode="LSB" color="#90FF8000">'
            'SSB &amp; digital &lt;all&gt; &#x263A;</RangeEntry>\n'
            '  <RangeEntry minFrequency="7074000" maxFrequency="7074000" mode="USB">FT8</RangeEntry>\n'
            '  <Other/>\n'
            '</ArrayOfRangeEntry>\n',
    "singles_in_one_band": '<ArrayOfRangeEntry>\n'
                           '  <RangeEntry minFrequency="7074000" maxFrequency="7074000" mode="USB">FT8</RangeEntry>\n'
                           '  <RangeEntry minFrequency="7047500" maxFrequency="7047500" mode="USB">FT4</RangeEntry>\n'
                           '</ArrayOfRangeEntry>\n',
    "entity_bomb": '<?xml version="1.0"?>\n<!DOCTYPE lolz [\n <!ENTITY lol "lol">\n'
                   ' <!ENTITY lol2 "&lol;&lol;&lol;&lol;&lol;&lol;&lol;&lol;&lol;&lol;">\n]>\n'
                   '<ArrayOfRangeEntry><RangeEntry minFrequency="1" maxFrequency="2">&lol2;</RangeEntry>'
                   '</ArrayOfRangeEntry>',
    "bad_values": '<ArrayOfRangeEntry><RangeEntry minFrequency="abc" maxFrequency="1.5"/>'
                  '<RangeEntry minFrequency="-1"/><RangeEntry minFrequency="1" maxFrequency="2" colour="x"/>'
                  '</ArrayOfRangeEntry>',
    "truncated": '<ArrayOfRangeEntry>\n<RangeEntry minFrequency="1"',
    "deep": "<ArrayOfRangeEntry>" + "<a>" * 100,
    # Plain XML, as the writer writes it, with Windows line ends.
    "plain_crlf": '<?xml version="1.0" encoding="utf-8"?>\r\n<ArrayOfRangeEntry a="1">\r\n'
                  '  <RangeEntry minFrequency="7000000" maxFrequency="7100000" mode="CW" step="100" '
                  'color="FF3060FF">CW &amp; more</RangeEntry>\r\n'
                  '  <!-- a comment --><Other x=\'y\'/>\r'
                  '  <RangeEntry minFrequency="7074000" maxFrequency="7074000" mode="USB">FT8\r\n</RangeEntry>\r\n'
                  '</ArrayOfRangeEntry>\r\n',
}

AETHERSDR = {
    "plan": '{"name": "Test", "description": "Ours", "version": "1.0",\n'
            ' "license_classes": [{"code": "E", "name": "Extra"}],\n'
            ' "segments": [\n'
            '  {"low": 1.810, "high": 1.838, "label": "CW", "license": "E,G", "color": "#3060ff"},\n'
            '  {"low": 1.838, "high": 2.0, "label": "ALL", "license": "", "color": "#ff8000"},\n'
            '  {"low": 29.600, "high": 29.600, "label": "FM CALL"},\n'
            '  {"low": 1296.9875, "high": 1297.5, "label": "SAT"}],\n'
            ' "spots": [{"freq": 1.8366, "label": "WSPR"}, {"freq": 14.074, "label": "FT8"}]}\n',
    "bad_values": '{"segments": [{"low": "1.8", "high": 2}, {"low": -1.8, "high": 1.0000005},'
                  ' {"low": 1, "high": 1e30, "mode": "CW", "color": "blue"}], "spots": [{"label": 1}]}',
    "truncated": '{"segments": [{"low": 1.8',
    "deep": '{"segments": [' + "{\"a\": " * 200,
}


def plan_seeds():
    for target, seeds in (("gqrx_plan", GQRX), ("sdrpp_plan", SDRPP), ("openwebrx_plan", OPENWEBRX),
                          ("sdrsharp_plan", SDRSHARP), ("aethersdr_plan", AETHERSDR),
                          ("xml_quick", SDRSHARP)):
        for name, text in seeds.items():
            write(target, name, text.encode("utf-8"))


# ---- the plan cache's load part (plan_cache_format.cpp's layout: numbers as
# 8 bytes little-endian, each text its length then its bytes; the head's size
# and checksum, the head, the band count and the index's checksum, an index
# row a band (edges, size, checksum), then the bands; the fuzzer reads this
# part without checking checksums, so they are 0 here)

def u64(x):
    return struct.pack("<Q", x)


def t(s):
    b = s.encode("utf-8")
    return u64(len(b)) + b


def texts(values):
    return u64(len(values)) + b"".join(t(v) for v in values)


def segment(lower, upper, use, line, modes=(), colour=""):
    return (u64(lower) + u64(upper) + t(use) + u64(line) + u64(0) + texts(list(modes)) + u64(0) +
            texts([]) + u64(0) + t(colour))


def band(name, lower, upper, line, segments=(), singles=(), notes=()):
    out = t(name) + u64(lower) + u64(upper) + u64(line) + u64(0)
    out += u64(len(segments)) + b"".join(segments)
    out += u64(len(singles)) + b"".join(u64(hz) + t(use) + u64(ln) + u64(0) + t(mode)
                                         for hz, use, ln, mode in singles)
    return (lower, upper, out + u64(len(notes)) + b"".join(u64(n) for n in notes))


def load(messages, bands=None, notes=(), plan_notes=(), fmt="tavrimon"):
    head = t(fmt) + u64(len(messages))
    for error, line, column, text in messages:
        head += u64(1 if error else 0) + u64(line) + u64(column) + t(text) + u64(0) + u64(0)
    bands = bands or []
    if bands or notes or plan_notes:
        head += u64(1)
        for text in ("plan", "A plan", "1", "", "", "", "", "", "", "plan.toml", fmt):
            head += t(text)
        head += u64(len(notes)) + b"".join(t(h) + texts(lines) for h, lines in notes)
        head += u64(len(plan_notes)) + b"".join(u64(n) for n in plan_notes)
    else:
        head += u64(0)
    out = u64(len(head)) + u64(0) + head + u64(len(bands)) + u64(0)
    out += b"".join(u64(lower) + u64(upper) + u64(len(data)) + u64(0)
                    for lower, upper, data in bands)
    return out + b"".join(data for _, _, data in bands)


def cache_seeds():
    forty = band("40 m", 7_000_000, 7_200_000, 2,
                 [segment(7_000_000, 7_100_000, "CW", 6, ["CW"], "#00ff00"),
                  segment(7_100_000, 7_200_000, "Telegrafia, Морзе", 10)],
                 [(7_030_000, "QRP", 14, "CW")], [0])
    seeds = {
        "plan": load([(False, 6, 0, "warning: a gap")], [forty], [("Note 1", ["a", "b"])], [0]),
        "refused": load([(True, 1, 9, "'title' is no text")]),
        "two_bands": load([], [forty, band("20 m", 14_000_000, 14_350_000, 20)]),
        "gqrx": load([], [band("", 7_000_000, 7_200_000, 1,
                               [segment(7_000_000, 7_200_000, "x", 1)])], fmt="gqrx"),
        "outside": load([], [band("b", 1, 10, 1, [segment(0, 20, "x", 2)])]),
        "huge_count": u64(1 << 62) + u64(0) + t("tavrimon"),
        "empty": b"",
    }
    for name, data in seeds.items():
        write("plan_cache", name, data)


# ---- the rig server's replies: byte 0 the question (0 "\\chk_vfo", 1 the
# frequency, 2 the mode) and dialect (4: plain), then what the server sends

RIG_REPLIES = {
    "extended_frequency": (1, "get_freq:\nFrequency: 14074000\nRPRT 0\n"),
    "extended_mode": (2, "get_mode:\nMode: USB\nPassband: 2400\nRPRT 0\n"),
    "extended_error": (1, "RPRT -11\n"),
    "plain_frequency": (5, "14074000\n"),
    "plain_mode": (6, "PKTUSB\n3000\n"),
    "plain_error": (5, "RPRT 1\n"),
    "plain_two": (5, "7074000\n14074000\n"),
    "chk_vfo": (0, "CHKVFO 0\n"),
    "crlf": (1, "get_freq:\r\nFrequency: 145500000\r\nRPRT 0\r\n"),
    "no_number": (1, "get_freq:\nFrequency: 14.074e6\nRPRT 0\n"),
    "out_of_range": (5, "99999999999999999999\n"),
    "zero": (5, "0\n"),
    "long_line": (5, "1" * 300 + "\n"),
    "flood": (1, "x" * 5000),
    "no_code": (1, "get_freq:\nFrequency: 14074000\nDONE\n"),
}

FREQUENCIES = ["14.074", "14,074", "144.800.000", "14074k", "14074 kHz", "14.074MHz", "1296M",
               "14074000", "3000 GHz", "3000.000000001 GHz", "0", "0.0000001", " \t7.1\n",
               "18446744073709551616", "1.", ".5", "10m", "kHz", "1e6", "-7", "7..1", "7.1.2",
               "1 296 MHz", "\u00b5"]


def rig_seeds():
    for name, (choice, text) in RIG_REPLIES.items():
        write("rig_reply", name, bytes([choice]) + text.encode("latin-1"))
    for i, text in enumerate(FREQUENCIES):
        write("frequency_text", "frequency_%02d" % i, text.encode("utf-8"))


if __name__ == "__main__":
    tune_seeds()
    key_seeds()
    screen_seeds()
    plan_seeds()
    cache_seeds()
    rig_seeds()
