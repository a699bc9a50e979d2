"""Drawing code for the shell art (assets/art/shell); make_shell_art.py writes the files."""
