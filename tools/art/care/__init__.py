"""Drawing code for the hand-care stage's art (assets/art/care); make_care_art.py writes the files.

Shares the shell's SVG helpers, palette and props (tools/art/shellart) so both look alike."""
