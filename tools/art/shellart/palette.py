"""The shell's pastel palette; every picture takes its colours from here."""

PLUM = "#5B2A4E"
PLUM_SOFT = "#8A5A7E"
WHITE = "#FFFFFF"

PINK_XL, PINK_L, PINK, PINK_D = "#FFE6EF", "#FFC9DC", "#FF9EC1", "#EE79A6"
LILAC_XL, LILAC_L, LILAC, LILAC_D = "#F1EAFD", "#DCCBF8", "#C2A6EE", "#A284DA"
MINT_XL, MINT_L, MINT, MINT_D = "#E2F8EF", "#BDEED8", "#8EDBBC", "#5FC29C"
PEACH_XL, PEACH_L, PEACH, PEACH_D = "#FFF1E6", "#FFDCC6", "#FFC19C", "#F2A077"
YELLOW_L, YELLOW, YELLOW_D = "#FFF2BC", "#FFE07A", "#F4C54E"
AQUA_L, AQUA, AQUA_D = "#D3F1FA", "#A3DDF0", "#76C6E2"
SKIN, SKIN_D = "#FFDCC8", "#F5B99C"
GREY_L, GREY, GREY_D = "#ECE8F0", "#D6D0DE", "#B7AEC4"

# light, main, dark triples used by buttons and bottles
TONES = {
    "pink": (PINK_L, PINK, PINK_D),
    "lilac": (LILAC_L, LILAC, LILAC_D),
    "mint": (MINT_L, MINT, MINT_D),
    "peach": (PEACH_L, PEACH, PEACH_D),
    "yellow": (YELLOW_L, YELLOW, YELLOW_D),
    "aqua": (AQUA_L, AQUA, AQUA_D),
    "grey": (GREY_L, GREY, GREY_D),
}
