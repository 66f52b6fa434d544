"""A program's opening comment, read as the lesson's description and its controls: the
paragraphs that say what it shows, and the ones that start "Keys:", "Mouse:" or "Menu:"."""

import re
from dataclasses import dataclass

CONTROL_START = re.compile(r"^(Keys|Mouse|Menu):|^No keys")
NUMBERED = re.compile(r"^\s*\d+\.\s+")


@dataclass(frozen=True)
class Block:
    kind: str  # "p" a paragraph, "ol" numbered items, "pre" lines whose columns stay in line
    content: object  # the text, or the list of items


@dataclass(frozen=True)
class Control:
    heading: str  # "Keys", "Mouse", "Menu", or "" for a line of its own
    text: str


def comment_lines(source_text):
    lines = []
    for line in source_text.splitlines():
        if not line.startswith("//"):
            break
        lines.append(line[3:] if line.startswith("// ") else line[2:])
    return lines


def paragraphs(lines):
    out, current = [], []
    for line in lines + [""]:
        if line.strip():
            current.append(line)
        elif current:
            out.append(current)
            current = []
    return out


def read_opening_comment(source_text):
    """The description blocks and the controls."""
    blocks, controls = [], []
    for paragraph in paragraphs(comment_lines(source_text)):
        if CONTROL_START.match(paragraph[0]):
            controls += control_items(paragraph)
        else:
            blocks += description_blocks(paragraph)
    return blocks, controls


def control_items(paragraph):
    """One item for each line that starts a control; the lines after it continue it."""
    texts = []
    for line in paragraph:
        if CONTROL_START.match(line) or not texts:
            texts.append(line.strip())
        else:
            texts[-1] += " " + line.strip()
    items = []
    for text in texts:
        match = re.match(r"^(Keys|Mouse|Menu):\s*(.*)$", text)
        items.append(Control(match.group(1), match.group(2)) if match else Control("", text))
    return items


def description_blocks(paragraph):
    """Plain lines join into paragraphs; indented lines keep their layout."""
    blocks, text, indented = [], [], []
    for line in paragraph:
        if line.startswith(" "):
            if text:
                blocks.append(Block("p", " ".join(text)))
                text = []
            indented.append(line)
        else:
            if indented:
                blocks.append(indented_block(indented))
                indented = []
            text.append(line.strip())
    if text:
        blocks.append(Block("p", " ".join(text)))
    if indented:
        blocks.append(indented_block(indented))
    return blocks


def indented_block(lines):
    """Indented comment lines: a numbered list where they number their items, otherwise a
    table or formula whose columns must stay in line."""
    if not NUMBERED.match(lines[0]):
        return Block("pre", "\n".join(lines))
    items = []
    for line in lines:
        if NUMBERED.match(line):
            items.append(NUMBERED.sub("", line))
        else:
            items[-1] += " " + line.strip()
    return Block("ol", items)
