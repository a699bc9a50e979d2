"""Drawing code for the nail-art and accessory art (assets/art/nails, assets/art/jewels);
make_nail_art.py writes the files.

Shares the shell's helpers and palette (tools/art/shellart) and the care hands' nail outlines
and finger table (tools/art/care), so that the paint fits the nails it lies on."""
