// Gives an otherwise empty library one translation unit.
