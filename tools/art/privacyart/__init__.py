"""Drawing code for the consent popups' art (assets/art/privacy); make_privacy_art.py writes the files."""
