#!/usr/bin/env python3
"""Every word of a document reaches the paper, once and in order.

    every-word.py RTFPRINT RTFDUMP FILE.rtf...

Prints each document with rtfprint on US Letter and on A4 (one-inch margins) and reads the
words of the PDF's text layer that stand inside the margins (pdftotext -bbox): the layout
draws a line that crosses a page's edge on both pages and the paper clips it, so text
outside the margins is not on the paper. Those words, in the order the PDF draws them
(pdftotext -raw), must be the words of the document as the reader holds it (rtfdump), none
missing and none twice. List numbers and bullets drawn by the layout are not in the reader's
text and are let through, and so is a word that a change of font splits in two. Exits 1 on the first difference of each document,
with the words around it.
"""
import difflib
import os
import html
import re
import subprocess
import sys
import tempfile
import unicodedata

MARGIN = 72.0  # points
PAPERS = ('letter', 'a4')
WORD = re.compile(r'<word xMin="([\d.]+)" yMin="([\d.]+)" xMax="([\d.]+)" yMax="([\d.]+)">(.*?)</word>')
PAGE = re.compile(r'<page width="([\d.]+)" height="([\d.]+)">')
# What a list puts before an item: a bullet, or a number or letter with its punctuation.
MARKER = re.compile(r'^([\u2022\u25e6\u25aa\u25a0\u25cb\u2013\u00b7-]|\(?[0-9ivxlcdmIVXLCDMa-zA-Z]{1,6}[.)])$')


def key(text):
    # Letters beyond the Basic Multilingual Plane (emoji) have no glyph in the fonts the
    # documents are set in, so no text of them reaches the PDF.
    text = ''.join(c for c in text if ord(c) <= 0xFFFF)
    return unicodedata.normalize('NFKC', text).casefold()


def printed_words(pdf):
    """The words inside the margins, in reading order, page by page."""
    out = subprocess.run(['pdftotext', '-raw', '-bbox', pdf, '-'], check=True, capture_output=True,
                         text=True, encoding='utf-8').stdout
    words, top, bottom = [], 0.0, 0.0
    for line in out.splitlines():
        page = PAGE.search(line)
        if page:
            top, bottom = MARGIN, float(page.group(2)) - MARGIN
        for m in WORD.finditer(line):
            y0, y1 = float(m.group(2)), float(m.group(4))
            if top <= (y0 + y1) / 2 <= bottom:
                word = key(html.unescape(m.group(5)))
                if word:
                    words.append(word)
    return words


def document_words(rtfdump, rtf):
    text = subprocess.run([rtfdump, rtf], check=True, capture_output=True, text=True,
                          encoding='utf-8').stdout
    return [k for k in (key(w) for w in text.split()) if k]


def differences(theirs, ours):
    """What stands between the document's words and the printed ones, list markers aside."""
    found = []
    matcher = difflib.SequenceMatcher(None, theirs, ours, autojunk=False)
    for op, a0, a1, b0, b1 in matcher.get_opcodes():
        if op == 'equal':
            continue
        if op == 'insert' and all(MARKER.match(w) for w in ours[b0:b1]):
            continue
        # A change of font inside a word (a superscript, a bold letter) splits it in the PDF.
        if op == 'replace' and ''.join(theirs[a0:a1]) == ''.join(ours[b0:b1]):
            continue
        found.append((op, theirs[a0:a1], ours[b0:b1], theirs[max(a0 - 5, 0):a0]))
    return found


def main(argv):
    if len(argv) < 4:
        print(__doc__.strip().splitlines()[2].strip(), file=sys.stderr)
        return 2
    rtfprint, rtfdump, files = argv[1], argv[2], argv[3:]
    os.environ.setdefault('QT_QPA_PLATFORM', 'offscreen')
    failed = 0
    with tempfile.TemporaryDirectory() as tmp:
        for rtf in files:
            theirs = document_words(rtfdump, rtf)
            for paper in PAPERS:
                pdf = f'{tmp}/out.pdf'
                pages = subprocess.run([rtfprint, '--paper', paper, rtf, pdf], check=True,
                                       capture_output=True, text=True).stdout.strip()
                found = differences(theirs, printed_words(pdf))
                name = rtf.rsplit('/', 1)[-1]
                print(f'every-word: {name:32} {paper:6} {pages:>3} pages, {len(theirs):6} words'
                      + (f'  FAILED: {len(found)} differences' if found else ''))
                for op, missing, extra, before in found[:3]:
                    print(f'    after {" ".join(before)!r}: {op}: document {" ".join(missing[:12])!r}'
                          f' ({len(missing)} words), paper {" ".join(extra[:12])!r} ({len(extra)} words)')
                failed += bool(found)
    return 1 if failed else 0


if __name__ == '__main__':
    sys.exit(main(sys.argv))
