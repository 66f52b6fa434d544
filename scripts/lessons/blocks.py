"""A lesson's prose as blocks for its page: paragraphs, numbered lists and lines whose columns
must stay in line. In the catalogue's text a blank line ends a paragraph; plain lines join into
one, and indented lines keep their layout (a numbered list where they number their items)."""

import re
from dataclasses import dataclass

NUMBERED = re.compile(r"^\s*\d+\.\s+")


@dataclass(frozen=True)
class Block:
    kind: str  # "p" a paragraph, "ol" numbered items, "pre" lines whose columns stay in line
    content: object  # the text, or the list of items


def paragraphs(lines):
    out, current = [], []
    for line in lines + [""]:
        if line.strip():
            current.append(line)
        elif current:
            out.append(current)
            current = []
    return out


def text_blocks(text):
    return [block for paragraph in paragraphs(text.splitlines())
            for block in paragraph_blocks(paragraph)]


def paragraph_blocks(paragraph):
    blocks, plain, indented = [], [], []
    for line in paragraph:
        if line.startswith(" "):
            if plain:
                blocks.append(Block("p", " ".join(plain)))
                plain = []
            indented.append(line)
        else:
            if indented:
                blocks.append(indented_block(indented))
                indented = []
            plain.append(line.strip())
    if plain:
        blocks.append(Block("p", " ".join(plain)))
    if indented:
        blocks.append(indented_block(indented))
    return blocks


def indented_block(lines):
    if not NUMBERED.match(lines[0]):
        return Block("pre", "\n".join(lines))
    items = []
    for line in lines:
        if NUMBERED.match(line):
            items.append(NUMBERED.sub("", line))
        else:
            items[-1] += " " + line.strip()
    return Block("ol", items)
