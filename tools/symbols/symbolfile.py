"""Shared by the symbol generators: art symbols and the layout of a written symbol file."""

import json
import pathlib

SYMBOLS = pathlib.Path(__file__).resolve().parents[2] / "assets" / "symbols"


def art(svg):
    """An element of an art file, kept at its registration point."""
    return {"kind": "art", "svg": svg, "origin": "document"}


def text(symbols):
    """One symbol per block, one child per line, as the hand-written symbol files."""
    def one(v):
        return json.dumps(v, ensure_ascii=False)
    blocks = []
    for name, sym in symbols.items():
        children = sym.get("children")
        if not children:
            blocks.append(f"  {one(name)}: {one(sym)}")
            continue
        head = {k: v for k, v in sym.items() if k != "children"}
        fields = [f"    {one(k)}: {one(v)}," for k, v in head.items()]
        kids = ",\n".join(f"      {one(c)}" for c in children)
        blocks.append(f"  {one(name)}: {{\n" + "".join(f + "\n" for f in fields) + f"    \"children\": [\n{kids}\n    ]\n  }}")
    return "{\n" + ",\n".join(blocks) + "\n}\n"


def write(relative, symbols):
    """Writes the symbols to assets/symbols/`relative`, checking that the file reads back."""
    body = text(symbols)
    json.loads(body)
    out = SYMBOLS / relative
    out.parent.mkdir(parents=True, exist_ok=True)
    out.write_text(body, encoding="utf-8")
    print(f"assets/symbols/{relative}: {len(body) // 1024} KB")
